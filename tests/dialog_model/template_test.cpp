// The bytes of frame and page templates: header fields, item records,
// alignment, UTF-16 texts converted from CP932, and control ids.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dialog/controls/chk_list_ctrl.h"
#include "dialog/controls/control_factory.h"
#include "dialog/control_type_table.h"
#include "dialog/dialog_template.h"
#include "dialog/layout.h"
#include "dialog_fixture.h"
#include "template_reader.h"

class Template : public DialogTest {
protected:
    DlgPage& Root() { return *Dialog().FindPage(StringBuffer("root")); }

    // The fixed place 4, 2, 100, 60 is what PageHeaderAndItemsAreAligned reads back as x, y, cx
    // and cy.
    DialogTemplate PageTemplate(DlgPage& page) {
        int index = Dialog().PageIndex(&page);
        return BuildPageTemplate(page, index, 4, 2, 100, 60);
    }

    // Builds the template anew on each call, so a change made to a control between two calls shows
    // in the second result. The checks are EXPECT because a fatal ASSERT can't be used in a
    // function that returns a value.
    std::vector<TemplateItem> ItemsOf(DlgPage& page) {
        DialogTemplate t = PageTemplate(page);
        EXPECT_TRUE(t);
        TemplateReader reader(t);
        std::vector<TemplateItem> items = reader.Items();
        EXPECT_LE(reader.End(), t.Size());
        return items;
    }
};

TEST_F(Template, FrameHeader) {
    NewDialog("ダイアログ", 30, "5,-3,screen,\"ＭＳ ゴシック\",11");
    DialogTemplate t = BuildFrameTemplate(Dialog());
    ASSERT_TRUE(t);
    TemplateReader reader(t);
    TemplateHeader h = reader.Header();
    EXPECT_EQ(h.style, 0x80C800C0u);
    EXPECT_EQ(h.exStyle, 0u);
    EXPECT_EQ(h.count, 0);
    EXPECT_EQ(h.x, 20);
    // The field is an unsigned word: -3 rows of 8 units give -24, stored as 65512, and the cast
    // brings the sign back.
    EXPECT_EQ(static_cast<int16_t>(h.y), -24);
    EXPECT_EQ(h.cx, 32 * 4);
    EXPECT_EQ(h.cy, 2 * 4);
    EXPECT_EQ(h.menu, 0);
    EXPECT_EQ(h.windowClass, 0);
    EXPECT_EQ(h.title, L"ダイアログ");
    EXPECT_EQ(h.pointSize, 11);
    EXPECT_EQ(h.face, L"ＭＳ ゴシック");
    // Here the fixed fields take 22 bytes, the title 12, the point size 2 and the face 16,
    // terminators included: 52 in all.
    EXPECT_EQ(t.Size() % 4, 0u);
    EXPECT_LE(static_cast<int>(t.Size()), RoundUp8((Dialog().fontFace.Length() + Dialog().title.Length()) * 2 + 40));
    EXPECT_EQ(Dialog().CurrentPage(), &Root());
}

TEST_F(Template, FrameNeedsARootPage) {
    NewDialog("t", 10);
    ASSERT_EQ(Dialog().NewDlgPage(StringBuffer("other"), 10), 2);
    EXPECT_TRUE(BuildFrameTemplate(Dialog()));
    // NewDlgPage() had made "other" the current page; building the frame switches back to the
    // root.
    EXPECT_EQ(Dialog().CurrentPage(), &Root());
    DlgFrame fresh(&Session());
    EXPECT_FALSE(BuildFrameTemplate(fresh));
    EXPECT_EQ(fresh.CurrentPage(), nullptr);
}

TEST_F(Template, PageHeaderAndItemsAreAligned) {
    NewDialog("t", 40, "0 0 \"\" Tahoma 9");
    Add("TEXT", "", "ラベル");
    Add("EDIT", "e", "初期値");
    // Two characters make this record 18 + 4 + 6 + 2 = 30 bytes, so the next one needs 2 bytes of
    // padding. The two records before it come to 32 and need none.
    Add("BUTTON", "b", "押す");
    Add("TRACK", "t", "0:10:1");
    DialogTemplate t = PageTemplate(Root());
    ASSERT_TRUE(t);
    TemplateReader reader(t);
    TemplateHeader h = reader.Header();
    EXPECT_EQ(h.style, 0x56000440u);
    EXPECT_EQ(h.count, 4);
    EXPECT_EQ(h.x, 4);
    EXPECT_EQ(h.y, 2);
    EXPECT_EQ(h.cx, 100);
    EXPECT_EQ(h.cy, 60);
    EXPECT_EQ(h.title, L"");
    EXPECT_EQ(h.pointSize, 9);
    EXPECT_EQ(h.face, L"Tahoma");
    EXPECT_EQ(h.firstItem % 4, 0u);

    std::vector<TemplateItem> items = reader.Items();
    ASSERT_EQ(items.size(), 4u);
    for (const TemplateItem& item : items) {
        // The reader steps to the boundary by itself, so a writer that left out the padding would
        // show up in the class and text checks below.
        EXPECT_EQ(item.offset % 4, 0u);
        EXPECT_EQ(item.extra, 0);
    }
    // Predefined window classes are written as atoms. The trackbar is a common control without
    // one, so it goes in by name and the reader leaves its atom at 0.
    EXPECT_EQ(items[0].classAtom, 0x82);
    EXPECT_EQ(items[0].text, L"ラベル");
    EXPECT_EQ(items[1].classAtom, 0x81);
    EXPECT_EQ(items[1].text, L"初期値");
    EXPECT_EQ(items[2].classAtom, 0x80);
    EXPECT_EQ(items[2].text, L"押す");
    EXPECT_EQ(items[3].classAtom, 0);
    EXPECT_EQ(items[3].className, L"msctls_trackbar32");
    EXPECT_EQ(items[3].text, L"0");
    EXPECT_LE(reader.End(), t.Size());
    // Read after the build, because building the page is what fills templateSize.
    EXPECT_LE(static_cast<int>(t.Size()), RoundUp8(Dialog().fontFace.Length() * 2 + 36 + Root().templateSize));
}

namespace {

struct RectCase {
    int type;
    const char* text;
    int height;  // requested
    int items;
    std::vector<std::vector<int>> rects;  // x, y, cx, cy per window
};

}  // namespace

// Most windows follow from the cell at 4 units a step, less a margin: x = 2 * 4 + 1 = 9, y = 3 * 4
// + 1 = 13, cx = 10 * 4 - 2 = 38, cy = 5 * 4 - 2 = 18. The other kinds shift or resize this. A
// spin splits the 38 into 28 and 10, OK and Cancel take 18 each with a gap of 2, and radio buttons
// sit 3 units inside their box, 12 apart.
TEST_F(Template, ItemRectanglesByKind) {
    // Every control at the cell (2, 3, 10, 5).
    const RectCase cases[] = {
        {CtrlType::Button, "b", 0, 0, {{9, 13, 38, 18}}},
        {CtrlType::Check, "c", 0, 0, {{9, 13, 38, 18}}},
        {CtrlType::RefFileButton, "", 0, 0, {{9, 13, 38, 18}}},
        {CtrlType::Tree, "", 0, 0, {{9, 13, 38, 18}}},
        {CtrlType::ChkList, "", 0, 0, {{9, 13, 38, 18}}},
        {CtrlType::LView, "2", 0, 0, {{9, 13, 38, 18}}},
        {CtrlType::Frame, "", 0, 0, {{9, 13, 38, 18}}},
        {CtrlType::Tab, "", 0, 0, {{9, 13, 38, 18}}},
        {CtrlType::Text, "t", 0, 0, {{9, 15, 38, 16}}},
        {CtrlType::Edit, "e", 0, 0, {{9, 14, 38, 16}}},
        {CtrlType::List, "", 0, 0, {{9, 14, 38, 14}}},
        {CtrlType::Combo, "", 0, 3, {{9, 14, 38, 50}}},
        {CtrlType::CmbList, "", 4, 3, {{9, 14, 38, 34}}},
        {CtrlType::Track, "0:9", 0, 0, {{9, 12, 38, 12}}},
        {CtrlType::HLine, "", 0, 0, {{9, 14, 38, 1}}},
        {CtrlType::VLine, "", 0, 0, {{9, 14, 1, 16}}},
        {CtrlType::Spin, "0:9", 0, 0, {{9, 14, 28, 16}, {37, 14, 10, 16}}},
        {CtrlType::OkCancel, "", 0, 0, {{9, 13, 18, 18}, {29, 13, 18, 18}}},
        {CtrlType::Radio, "r", 0, 2, {{9, 14, 38, 16}, {12, 24, 32, 12}, {12, 36, 32, 12}}},
    };
    for (const RectCase& k : cases) {
        auto c = CreateControl(k.type, StringBuffer("n"), StringBuffer(k.text));
        c->SetHeight(static_cast<uint16_t>(k.height));
        for (int i = 0; i < k.items; ++i) c->Items().push_back(std::make_unique<ItemData>(StringBuffer("i")));
        c->SetCell(2, 3, 10, 5);
        TemplateWriter writer;
        // The header goes first, before the number of records is known. Items() trusts the count
        // in it, so the writer has to bring that up to date as records are added.
        writer.WriteHeader(0, 0, 0, 0, 0, 0, StringBuffer(), 9, StringBuffer("x"));
        writer.StartIds(0x0110);
        // The 1 means success, not a number of windows: a radio group with three windows returns
        // it too.
        ASSERT_EQ(c->WriteTemplate(writer), 1);
        DialogTemplate t = writer.Finish();
        std::vector<TemplateItem> items = TemplateReader(t).Items();
        ASSERT_EQ(items.size(), k.rects.size()) << k.type;
        for (size_t i = 0; i < items.size(); ++i) {
            std::vector<int> got = {items[i].x, items[i].y, items[i].cx, items[i].cy};
            EXPECT_EQ(got, k.rects[i]) << "type " << k.type << " window " << i;
        }
    }
}

// With more than 10 units inside the cell the second window gets a fixed 10 and the first the
// rest, as in 28 + 10 above. At 10 the two share it as 5 + 5.
TEST_F(Template, SpinWithANarrowCellSplitsItInHalves) {
    auto c = CreateControl(CtrlType::Spin, StringBuffer(), StringBuffer("0:1"));
    c->SetCell(0, 0, 3, 4);  // 4 * 3 - 2 = 10: not above 10
    TemplateWriter writer;
    writer.WriteHeader(0, 0, 0, 0, 0, 0, StringBuffer(), 9, StringBuffer());
    writer.StartIds(0x0110);
    c->WriteTemplate(writer);
    // The temporary template lives to the end of this statement, which is long enough, since the
    // items own their strings.
    std::vector<TemplateItem> items = TemplateReader(writer.Finish()).Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].cx, 5);
    EXPECT_EQ(items[1].x, 1 + 5);
    EXPECT_EQ(items[1].cx, 5);
}

TEST_F(Template, IdsRunFromThePagesBlock) {
    NewDialog("t", 30);
    Add("BUTTON", "a");
    // A spin is two windows and uses up two ids, 0x0111 and 0x0112.
    Add("SPIN", "s", "0:5");
    ASSERT_EQ(Dialog().NewDlgPage(StringBuffer("second"), 20), 2);
    Add("EDIT", "e");
    Add("TEXT", "x");
    std::vector<TemplateItem> root = ItemsOf(Root());
    ASSERT_EQ(root.size(), 3u);
    EXPECT_EQ(root[0].id, 0x0110);
    EXPECT_EQ(root[1].id, 0x0111);
    EXPECT_EQ(root[2].id, 0x0112);
    // The id is also stored in the control's own record; Record(1) is the spin's second window.
    EXPECT_EQ(Dialog().FindControl(StringBuffer("s"))->Record(1)->ctrlId, 0x0112);
    std::vector<TemplateItem> second = ItemsOf(*Dialog().FindPage(StringBuffer("second")));
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].id, 0x0210);
    EXPECT_EQ(second[1].id, 0x0211);
}

// The pair has fixed ids, and the counter goes on right behind them at 0x0103. It then climbs
// towards 0x0110 and 0x0111, which the first two buttons already hold, and has to step over them.
TEST_F(Template, IdsStayUniqueAfterAnOkCancelPair) {
    NewDialog("t", 30);
    Add("BUTTON", "first");
    Add("BUTTON", "second");
    Add("OKCANCEL");
    // These take 0x0103 to 0x010E, so that just one id is free below the used ones when the group
    // asks for four.
    for (int i = 0; i < 12; ++i) Add("BUTTON");
    CtrlListItem* radio = Add("RADIO", "r");
    AddItems(radio, {"a", "b", "c"});
    for (int i = 0; i < 20; ++i) Add("EDIT");
    std::vector<TemplateItem> items = ItemsOf(Root());
    // By control: two buttons, the pair, twelve buttons, a group box with its three radio buttons,
    // twenty edits.
    ASSERT_EQ(items.size(), 2u + 2 + 12 + 4 + 20);
    EXPECT_EQ(items[0].id, 0x0110);
    EXPECT_EQ(items[1].id, 0x0111);
    EXPECT_EQ(items[2].id, 0x0101);  // OK
    EXPECT_EQ(items[3].id, 0x0102);  // Cancel
    EXPECT_EQ(items[2].text, L"OK");
    EXPECT_EQ(items[3].text, L"ｷｬﾝｾﾙ");
    for (int i = 0; i < 12; ++i) EXPECT_EQ(items[4 + i].id, 0x0103 + i);
    // The group needs four ids in a row: 0x010F is free but 0x0110 is not.
    EXPECT_EQ(items[16].id, 0x0112);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(items[16 + k].id, 0x0112 + k);
    EXPECT_EQ(radio->Record(0)->ctrlId, 0x0112);
    std::set<int> ids;
    for (const TemplateItem& item : items) EXPECT_TRUE(ids.insert(item.id).second) << std::hex << item.id;
    EXPECT_EQ(items.back().id, 0x0116 + 19);  // the counter goes on after the group
    EXPECT_EQ(Root().ControlAt(2)->GetDefaultId(), 0x0101);
}

// In a run of neighbouring radio buttons only the first keeps WS_GROUP in the template, since the
// bit starts a new group. The check box between them ends the run, so r3 starts another.
TEST_F(Template, AdjacentRadioButtonsFormOneGroup) {
    NewDialog("t", 30);
    Add("RDBTN", "r1");
    Add("RDBTN", "r2");
    Add("CHECK", "c");
    Add("RDBTN", "r3");
    Add("RDBTN", "r4");
    std::vector<TemplateItem> items = ItemsOf(Root());
    ASSERT_EQ(items.size(), 5u);
    const bool grouped[] = {true, false, true, true, false};
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ((items[i].style & WS_GROUP) != 0, grouped[i]) << i;
    // The stored styles keep their group bit.
    EXPECT_NE(Dialog().FindControl(StringBuffer("r2"))->Record(0)->style & WS_GROUP, 0u);
}

TEST_F(Template, RadioGroupItems) {
    NewDialog("t", 30);
    CtrlListItem* radio = Add("RADIO", "r", "色");
    // The quotes hold an item with spaces together and are not part of its text.
    AddItems(radio, {"赤", "\"青 と 緑\""});
    std::vector<TemplateItem> items = ItemsOf(Root());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].style, 0x50014007u);
    EXPECT_EQ(items[0].exStyle, static_cast<uint32_t>(WS_EX_TRANSPARENT));
    EXPECT_EQ(items[0].text, L"色");
    EXPECT_EQ(items[1].style, 0x50030009u);
    EXPECT_EQ(items[1].text, L"赤");
    // Differs from the first button by 0x00020000, which is WS_GROUP: the later buttons belong to
    // the group the first one opens.
    EXPECT_EQ(items[2].style, 0x50010009u);
    EXPECT_EQ(items[2].text, L"青 と 緑");
    EXPECT_EQ(items[1].classAtom, 0x80);
}

TEST_F(Template, StylesThatDependOnSettings) {
    NewDialog("t", 30);
    auto* list = static_cast<ChkListCtrl*>(Add("CHKLIST", "c"));
    list->sorted = 1;
    CtrlListItem* edit = Add("EDIT", "e");
    EXPECT_EQ(edit->SetExProperty(StringBuffer("auto_h_scroll"), StringBuffer("true")), 1);
    EXPECT_EQ(edit->GetExProperty(StringBuffer("auto_h_scroll")).str(), "true");
    std::vector<TemplateItem> items = ItemsOf(Root());
    EXPECT_EQ(items[0].style, 0x50834005u | LVS_SORTASCENDING);
    EXPECT_EQ(items[0].exStyle, 0x204u);
    EXPECT_EQ(items[1].style, 0x50830000u | ES_AUTOHSCROLL);
    // Only the lower-case word turns scrolling on. "TRUE" is not ignored either: it replaces the
    // earlier value and the style bit goes away.
    edit->SetExProperty(StringBuffer("auto_h_scroll"), StringBuffer("TRUE"));
    EXPECT_EQ(ItemsOf(Root())[1].style, 0x50830000u);
}

TEST_F(Template, LongTextsFitTheTemplate) {
    NewDialog(std::string(20000, 'T').c_str(), 30);
    std::string text;
    // Two bytes each in CP932, so 16384 bytes hold 8192 of them.
    for (int i = 0; i < 20000; ++i) text += "あ";
    Add("BUTTON", "b", text.c_str());
    Add("TEXT", "t", std::string(50000, 'x').c_str());
    // The single-byte x shifts every pair by one: 1 + 2 * 8191 = 16383 bytes, and one more
    // character would end at 16385.
    Add("TEXT", "odd", ("x" + text).c_str());
    std::vector<TemplateItem> items = ItemsOf(Root());
    ASSERT_EQ(items.size(), 3u);
    // An item carries the head of its text, 16 KiB cut at a character
    // boundary; the window is given the whole text once it exists.
    EXPECT_EQ(items[0].text, std::wstring(8192, L'あ'));
    EXPECT_EQ(items[1].text.size(), 16384u);
    EXPECT_EQ(items[2].text, L"x" + std::wstring(8191, L'あ'));  // never half a character
    DialogTemplate frame = BuildFrameTemplate(Dialog());
    // The limit is for items only; the frame's title goes in whole.
    EXPECT_EQ(TemplateReader(frame).Header().title.size(), 20000u);
}

TEST_F(Template, ThousandsOfControls) {
    NewDialog("t", 30);
    for (int i = 0; i < 4000; ++i) Add(i % 2 ? "EDIT" : "RDBTN", "", "x");
    std::vector<TemplateItem> items = ItemsOf(Root());
    ASSERT_EQ(items.size(), 4000u);
    std::set<int> ids;
    for (const TemplateItem& item : items) ids.insert(item.id);
    // A repeated id would leave the set smaller than the number of items.
    EXPECT_EQ(ids.size(), 4000u);
}

TEST_F(Template, MoreWindowsThanATemplateCountsGiveNoTemplate) {
    NewDialog("t", 30);
    CtrlListItem* radio = Add("RADIO", "r");
    // With the group box this makes 0x10000 windows, one more than the header's 16-bit count can
    // hold. Taking one item away gives 0xFFFF, the largest page that can be written.
    for (int i = 0; i < 0xFFFF; ++i) radio->Items().push_back(std::make_unique<ItemData>(StringBuffer()));
    EXPECT_EQ(radio->GetWindowCount(), 0x10000);
    EXPECT_FALSE(PageTemplate(Root()));
    radio->Items().pop_back();
    DialogTemplate t = PageTemplate(Root());
    ASSERT_TRUE(t);
    EXPECT_EQ(TemplateReader(t).Items().size(), 0xFFFFu);
}

TEST_F(Template, PageIsLaidOutOnlyWhenItsSizeIsUnknown) {
    NewDialog("t", 30);
    CtrlListItem* b = Add("BUTTON", "b");
    ASSERT_TRUE(PageTemplate(Root()));
    EXPECT_NE(Root().templateSize, 0);
    b->SetCell(1, 1, 1, 1);  // a kept size: the cell written is the one set
    std::vector<TemplateItem> items = ItemsOf(Root());
    EXPECT_EQ(items[0].x, 5);
    // Zero stands for an unknown size, so the next build lays the page out again. That overwrites
    // the cell set by hand: the button returns from column 1 (x = 4 + 1) to column 0 (x = 1).
    Root().templateSize = 0;
    EXPECT_EQ(ItemsOf(Root())[0].x, 1);
}
