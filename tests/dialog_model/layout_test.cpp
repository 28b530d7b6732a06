// Cells and page sizes of the layout.
#include <gtest/gtest.h>

#include <vector>

#include "dialog/dialog_template.h"
#include "dialog/layout.h"
#include "dialog_fixture.h"

struct CellOf {
    uint16_t x, y, cx, cy;
};

// Found by argument lookup when a cell is printed or compared.
bool operator==(const CtrlListItem::Cell& a, const CellOf& b) {
    return a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy;
}

std::ostream& operator<<(std::ostream& os, const CtrlListItem::Cell& c) {
    return os << "(" << c.x << "," << c.y << "," << c.cx << "," << c.cy << ")";
}

std::ostream& operator<<(std::ostream& os, const CellOf& c) {
    return os << "(" << c.x << "," << c.y << "," << c.cx << "," << c.cy << ")";
}

namespace {

uint32_t Size(uint16_t width, uint16_t height) { return static_cast<uint32_t>(height) << 16 | width; }

}  // namespace

class Layout : public DialogTest {};

TEST_F(Layout, EmptyPageIsItsWidthByOne) {
    NewDialog("t", 30);
    EXPECT_EQ(LayoutPage(Current()), Size(30, 1));
    EXPECT_EQ(Current().itemCount, 0);
    EXPECT_EQ(Current().templateSize, 0);
    DialogTemplate t = BuildFrameTemplate(Dialog());
    ASSERT_TRUE(t);
    EXPECT_EQ(Dialog().width, 32);
    EXPECT_EQ(Dialog().height, 2);
}

TEST_F(Layout, ControlsShareARowUntilItIsFull) {
    NewDialog("t", 30);
    std::vector<CtrlListItem*> b;
    for (int i = 0; i < 4; ++i) b.push_back(Add("BUTTON", "", "b", 10));
    CtrlListItem* after = Add("BUTTON", "", "next", 10);
    EXPECT_EQ(LayoutPage(Current()), Size(30, 8));
    EXPECT_EQ(b[0]->GetCell(), (CellOf{0, 0, 10, 4}));
    EXPECT_EQ(b[1]->GetCell(), (CellOf{10, 0, 10, 4}));
    EXPECT_EQ(b[2]->GetCell(), (CellOf{20, 0, 10, 4}));
    // Nothing is left of the row: the fourth takes the rest (0) and closes it.
    EXPECT_EQ(b[3]->GetCell(), (CellOf{30, 0, 0, 4}));
    EXPECT_EQ(after->GetCell(), (CellOf{0, 4, 10, 4}));
}

TEST_F(Layout, HalfWidthTakesHalfOfWhatIsFree) {
    NewDialog("t", 30);
    CtrlListItem* a = Add("TEXT", "", "a", 0xFFFF);
    CtrlListItem* b = Add("TEXT", "", "b", 0xFFFF);
    CtrlListItem* c = Add("EDIT", "", "c");
    LayoutPage(Current());
    EXPECT_EQ(a->GetCell(), (CellOf{0, 0, 15, 3}));
    EXPECT_EQ(b->GetCell(), (CellOf{15, 0, 7, 3}));
    EXPECT_EQ(c->GetCell(), (CellOf{22, 0, 8, 4}));
    EXPECT_EQ(Current().layoutHeight, 4);
}

TEST_F(Layout, ColumnsStartOneUnitRightAndThePageTakesTheTallest) {
    NewDialog("t", 30);
    CtrlListItem* left = Add("LIST", "", "");  // 12 high
    ASSERT_EQ(Dialog().NewMarker(CtrlType::NewColumn, 20), 1);
    CtrlListItem* right1 = Add("EDIT", "", "");
    CtrlListItem* right2 = Add("EDIT", "", "");
    EXPECT_EQ(LayoutPage(Current()), Size(51, 12));
    EXPECT_EQ(left->GetCell(), (CellOf{0, 0, 30, 12}));
    EXPECT_EQ(right1->GetCell(), (CellOf{31, 0, 20, 4}));
    EXPECT_EQ(right2->GetCell(), (CellOf{31, 4, 20, 4}));
}

TEST_F(Layout, OpenRowCountsTowardItsColumn) {
    NewDialog("t", 30);
    Add("EDIT", "", "", 0xFFFF);  // half width, row left open
    ASSERT_EQ(Dialog().NewMarker(CtrlType::NewColumn, 10), 1);
    Add("TEXT", "", "");
    EXPECT_EQ(LayoutPage(Current()), Size(41, 4));
}

TEST_F(Layout, BandOfWidthZeroGivesCellsOfWidthZero) {
    NewDialog("t", 30);
    Add("EDIT");
    ASSERT_EQ(Dialog().NewMarker(CtrlType::NewPage, 0), 1);
    CtrlListItem* a = Add("BUTTON", "", "a");
    CtrlListItem* b = Add("BUTTON", "", "b", 5);
    EXPECT_EQ(LayoutPage(Current()), Size(30, 12));
    EXPECT_EQ(a->GetCell(), (CellOf{0, 4, 0, 4}));
    EXPECT_EQ(b->GetCell(), (CellOf{0, 8, 0, 4}));
}

TEST_F(Layout, ColumnsAndBandsTogether) {
    NewDialog("t", 20);
    CtrlListItem* e1 = Add("EDIT", "e1");
    CtrlListItem* b1 = Add("BUTTON", "b1", "b", 8);
    CtrlListItem* t1 = Add("TEXT", "t1", "t", 0xFFFF);
    ASSERT_EQ(Dialog().NewMarker(CtrlType::NewColumn, 10), 1);
    CtrlListItem* l1 = Add("LIST", "l1");
    ASSERT_EQ(Dialog().NewMarker(CtrlType::NewPage, 15), 1);
    CtrlListItem* r1 = Add("RADIO", "r1", "choose");
    AddItems(r1, {"one", "two"});
    CtrlListItem* ok = Add("OKCANCEL");
    EXPECT_EQ(LayoutPage(Current()), Size(31, 27));
    EXPECT_EQ(e1->GetCell(), (CellOf{0, 0, 20, 4}));
    EXPECT_EQ(b1->GetCell(), (CellOf{0, 4, 8, 4}));
    EXPECT_EQ(t1->GetCell(), (CellOf{8, 4, 6, 3}));
    EXPECT_EQ(l1->GetCell(), (CellOf{21, 0, 10, 12}));
    EXPECT_EQ(r1->GetCell(), (CellOf{0, 12, 15, 11}));
    EXPECT_EQ(ok->GetCell(), (CellOf{0, 23, 15, 4}));
    EXPECT_EQ(Current().itemCount, 9);
    int size = 0;
    for (const auto& c : Current().Controls())
        if (c->GetWindowCount() > 0) size += c->GetTemplateSize();
    EXPECT_EQ(Current().templateSize, size);
}

TEST_F(Layout, BandsStackUnderTheirTallestColumnAndTheWidestBandCounts) {
    NewDialog("t", 10);
    Add("TEXT", "", "", 0, 2);  // 6 high
    ASSERT_EQ(Dialog().NewMarker(CtrlType::NewColumn, 5), 1);
    Add("TEXT", "", "", 0, 3);  // 9 high
    ASSERT_EQ(Dialog().NewMarker(CtrlType::NewPage, 40), 1);
    CtrlListItem* wide = Add("EDIT");
    ASSERT_EQ(Dialog().NewMarker(CtrlType::NewPage, 3), 1);
    CtrlListItem* narrow = Add("EDIT");
    EXPECT_EQ(LayoutPage(Current()), Size(40, 17));
    EXPECT_EQ(wide->GetCell(), (CellOf{0, 9, 40, 4}));
    EXPECT_EQ(narrow->GetCell(), (CellOf{0, 13, 3, 4}));
}

TEST_F(Layout, FramesGrowToTheirTallestPage) {
    NewDialog("t", 30);
    CtrlListItem* group = Add("GROUP", "g", "pages");
    AddItems(group, {"p1", "p2", "missing"});
    CtrlListItem* frame = Add("FRAME", "f");
    AddItems(frame, {"p1"});
    frame->SetHeight(40);
    ASSERT_EQ(Dialog().NewDlgPage(StringBuffer("p1"), 10), 2);
    Add("EDIT");
    Add("EDIT");  // 8 high
    ASSERT_EQ(Dialog().NewDlgPage(StringBuffer("p2"), 10), 3);
    Add("LIST");  // 12 high
    DlgPage* root = Dialog().FindPage(StringBuffer("root"));
    LayoutPage(*root);
    EXPECT_EQ(group->GetCell(), (CellOf{0, 0, 30, 16}));   // 12 + border of 4
    EXPECT_EQ(frame->GetCell(), (CellOf{0, 16, 30, 40}));  // asked for more than its page
    EXPECT_EQ(Dialog().FindPage(StringBuffer("p1"))->layoutHeight, 8);
}

TEST_F(Layout, TabsMeasureTheirPagesByName) {
    NewDialog("t", 30);
    CtrlListItem* tab = Add("TAB", "tab");
    AddItems(tab, {"a Tab-A", "b Tab-B"});
    ASSERT_EQ(Dialog().NewDlgPage(StringBuffer("a"), 10), 2);
    Add("TEXT", "", "", 0, 5);  // 15 high
    LayoutPage(*Dialog().FindPage(StringBuffer("root")));
    EXPECT_EQ(tab->GetCell().cy, 21);
    EXPECT_EQ(tab->GetItem(StringBuffer("2")).str(), "Tab-B");
}

TEST_F(Layout, APageThatHostsItselfIsMeasuredOnce) {
    NewDialog("t", 30);
    CtrlListItem* self = Add("GROUP", "g");
    AddItems(self, {"root", "\"\"", "other"});
    ASSERT_EQ(Dialog().NewDlgPage(StringBuffer("other"), 10), 2);
    CtrlListItem* back = Add("FRAME", "back");
    AddItems(back, {"root"});
    DlgPage* root = Dialog().FindPage(StringBuffer("root"));
    // "" names the current page, "other"; its frame back to root is skipped.
    EXPECT_EQ(LayoutPage(*root), Size(30, 7));
    EXPECT_FALSE(root->inLayout);
    EXPECT_EQ(self->GetCell().cy, 7);
}

TEST_F(Layout, ThousandsOfControlsOnOnePage) {
    NewDialog("t", 40);
    for (int i = 0; i < 3000; ++i) Add("BUTTON", "", "b", 10);
    // Four fill a row and a fifth closes it with width 0.
    EXPECT_EQ(LayoutPage(Current()), Size(40, 2400));
    EXPECT_EQ(Current().itemCount, 3000);
    EXPECT_EQ(Current().LastControl()->GetCell(), (CellOf{40, 2396, 0, 4}));
}

TEST_F(Layout, SixteenBitArithmeticWraps) {
    NewDialog("t", 10);
    // 20000 edits of height 4 are 80000 units: the band top wraps at 16 bits.
    for (int i = 0; i < 20000; ++i) Add("EDIT");
    EXPECT_EQ(LayoutPage(Current()), Size(10, static_cast<uint16_t>(80000)));
    EXPECT_EQ(Current().LastControl()->GetCell().y, static_cast<uint16_t>(79996));
}
