// The dialog model: pages, name lookup, the building operations, notification
// codes, enabling, the item model and placement.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "dialog/control_type_table.h"
#include "dialog/has_list_ctrl.h"
#include "dialog/placement.h"
#include "dialog_fixture.h"

class Model : public DialogTest {
protected:
    StringBuffer S(const char* text) { return StringBuffer(text); }
};

TEST_F(Model, NewDialogReadsItsOptionsInOrder) {
    Dialog().pixelFlag = 0;
    NewDialog("題名", 30, "12 -7 Cursor Tahoma 11 PX");
    EXPECT_EQ(Dialog().title.str(), "題名");
    EXPECT_EQ(Dialog().x, 12);
    EXPECT_EQ(Dialog().y, -7);
    EXPECT_EQ(Dialog().flags, Placement::Cursor);
    EXPECT_EQ(Dialog().fontFace.str(), "Tahoma");
    EXPECT_EQ(Dialog().fontSize, 11);
    EXPECT_EQ(Dialog().pixelFlag, 1);
    EXPECT_EQ(Dialog().GetCurDlgPage().str(), "root");
    EXPECT_EQ(Current().width, 30);

    // Empty options take their empty values; face and size are the defaults.
    DlgFrame fresh(&Session());
    ASSERT_FALSE(fresh.fontFace.IsEmpty());
    ASSERT_GT(fresh.fontSize, 0);
    Dialog().flags = 0x00FF;
    NewDialog("", 1);
    EXPECT_EQ(Dialog().x, 0);
    EXPECT_EQ(Dialog().flags, 0);
    EXPECT_EQ(Dialog().fontFace, fresh.fontFace);
    EXPECT_EQ(Dialog().fontSize, fresh.fontSize);
    EXPECT_EQ(Dialog().pixelFlag, 0);
    EXPECT_EQ(Current().width, 2);
}

TEST_F(Model, PlacementWordsIgnoreCase) {
    const struct {
        const char* word;
        int mode;
    } cases[] = {{"screen", 3}, {"WINDOW", 2}, {"Center", 1}, {"caret", 4},
                 {"cursor", 5}, {"", 0},       {"centre", 0}, {"screen ", 0}};
    for (const auto& c : cases) EXPECT_EQ(PlacementMode(S(c.word)), c.mode) << c.word;
}

TEST_F(Model, ResetDescriptionKeepsOtherPagesAndSettings) {
    NewDialog("first", 20, "1 2 screen");
    Add("EDIT", "rootEdit", "r");
    ASSERT_EQ(Dialog().NewDlgPage(S("other"), 10), 2);
    Add("EDIT", "otherEdit", "o");
    Dialog().pixelFlag = 1;
    Dialog().imeMode = 3;
    Dialog().focusName = S("otherEdit");
    Dialog().flags |= Placement::kTopmost;
    Dialog().ResetDescription();
    EXPECT_EQ(Dialog().pixelFlag, 1);
    EXPECT_EQ(Dialog().CurrentPage(), nullptr);
    EXPECT_EQ(Dialog().title.str(), "");
    NewDialog("second", 20);
    EXPECT_EQ(Dialog().PageCount(), 2);
    EXPECT_EQ(Dialog().FindControl(S("rootEdit")), nullptr);
    EXPECT_NE(Dialog().FindControl(S("otherEdit")), nullptr);
    EXPECT_EQ(Dialog().PageAt(0)->Name().str(), "other");  // the new root goes last
    EXPECT_EQ(Dialog().flags, 0);
    EXPECT_EQ(Dialog().pixelFlag, 0);  // the unit word of NEWDIALOG sets it again
    EXPECT_EQ(Dialog().imeMode, 3);
    EXPECT_EQ(Dialog().focusName.str(), "otherEdit");
}

TEST_F(Model, ReplacingAPageDeletesItsControlsAndPutsItLast) {
    NewDialog("t", 20);
    ASSERT_EQ(Dialog().NewDlgPage(S("a"), 10), 2);
    Add("TEXT", "dup", "A");
    ASSERT_EQ(Dialog().NewDlgPage(S("b"), 0), 3);
    EXPECT_EQ(Current().width, 2);
    Add("TEXT", "dup", "B");
    EXPECT_EQ(Dialog().FindControl(S("dup"))->Text().str(), "A");
    ASSERT_EQ(Dialog().NewDlgPage(S("a"), 70000), 3);
    EXPECT_EQ(Current().width, static_cast<uint16_t>(70000));
    EXPECT_EQ(Current().ControlCount(), 0);
    Add("TEXT", "dup", "A2");
    EXPECT_EQ(Dialog().FindControl(S("dup"))->Text().str(), "B");
    EXPECT_EQ(Dialog().PageIndex(&Current()), 2);
    EXPECT_EQ(Dialog().NewDlgPage(S(""), 10), 0);
}

TEST_F(Model, NamesFindTheNewestOnAPageAndTheFirstPageInOrder) {
    NewDialog("t", 20);
    Add("EDIT", "same", "old");
    Add("EDIT", "same", "new");
    Add("EDIT", "", "unnamed");
    EXPECT_EQ(Dialog().FindControl(S("same"))->Text().str(), "new");
    EXPECT_EQ(Dialog().FindControl(S(""))->Text().str(), "unnamed");
    EXPECT_EQ(Dialog().FindControl(S("SAME")), nullptr);
    EXPECT_EQ(Current().ControlCount(), 3);
    ASSERT_EQ(Dialog().NewDlgPage(S("later"), 10), 2);
    EXPECT_EQ(Dialog().FindControl(S("")), nullptr);  // the new page has no control yet
    Add("EDIT", "same", "later");
    EXPECT_EQ(Dialog().FindControl(S("same"))->Text().str(), "new");
    EXPECT_EQ(Dialog().FindControl(S(""))->Text().str(), "later");
    EXPECT_EQ(Dialog().SetCurDlgPage(S("root")), 1);
    EXPECT_EQ(Dialog().FindControl(S(""))->Text().str(), "unnamed");
    EXPECT_EQ(Dialog().SetCurDlgPage(S("none")), 0);
    EXPECT_EQ(Dialog().SetCurDlgPage(S("")), 0);
    EXPECT_EQ(Dialog().GetCurDlgPage().str(), "root");
}

TEST_F(Model, NewControlNeedsAPageAndAKnownWord) {
    EXPECT_EQ(Dialog().NewControl(S("EDIT"), S("e"), S("")), 0);  // no page yet
    EXPECT_EQ(Dialog().NewMarker(CtrlType::NewColumn, 5), 0);
    NewDialog("t", 20);
    for (const char* word : {"", "UNKNOWN", "NULLCTRL", "EDITS"})
        EXPECT_EQ(Dialog().NewControl(S(word), S("x"), S("")), 0) << word;
    EXPECT_EQ(Current().ControlCount(), 0);
    EXPECT_EQ(Dialog().NewControl(S("NewPage"), S("named"), S("12")), 1);
    EXPECT_EQ(Dialog().FindControl(S("named")), nullptr);
    EXPECT_EQ(Dialog().FindControl(S(""))->GetWidth(), 12);
    EXPECT_EQ(Dialog().NewMarker(CtrlType::NewColumn, -1), 1);
    EXPECT_EQ(Dialog().FindControl(S(""))->GetWidth(), 0xFFFF);
}

TEST_F(Model, AShownDialogRefusesBuilding) {
    NewDialog("t", 20);
    Add("EDIT", "e");
    Dialog().window = reinterpret_cast<HWND>(1);  // any handle counts as shown
    RealCmdLineParser none{S("")};
    EXPECT_EQ(Dialog().NewDialog(S("x"), 10, none), 0);
    EXPECT_EQ(Dialog().NewDlgPage(S("p"), 10), 0);
    EXPECT_EQ(Dialog().SetCurDlgPage(S("root")), 0);
    EXPECT_EQ(Dialog().NewControl(S("EDIT"), S("f"), S("")), 0);
    EXPECT_EQ(Dialog().NewMarker(CtrlType::NewPage, 3), 0);
    EXPECT_EQ(Dialog().title.str(), "t");
    EXPECT_EQ(Dialog().PageCount(), 1);
    EXPECT_EQ(Current().ControlCount(), 1);
    Dialog().window = nullptr;
}

TEST_F(Model, NotificationCodesAreSetInOrderUpToThirtyTwo) {
    NewDialog("t", 20);
    CtrlListItem* c = Add("BUTTON", "b");
    RealCmdLineParser three{S("5 x -1")};
    EXPECT_EQ(c->SetNotify(three), 1);
    EXPECT_EQ(c->NotifyCode(0), 5);
    EXPECT_EQ(c->NotifyCode(1), 0);
    EXPECT_EQ(c->NotifyCode(2), 0xFFFF);
    EXPECT_EQ(c->NotifyCode(3), kNoCode);
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += std::to_string(100 + i) + ",";
    RealCmdLineParser many{S(forty.c_str())};
    EXPECT_EQ(c->SetNotify(many), 1);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(c->NotifyCode(i), 100 + i);
    RealCmdLineParser one{S("70000")};
    c->SetNotify(one);
    EXPECT_EQ(c->NotifyCode(0), static_cast<uint16_t>(70000));
    EXPECT_EQ(c->NotifyCode(1), 101);
}

TEST_F(Model, EnableRemembersOnlyWhenAsked) {
    NewDialog("t", 20);
    CtrlListItem* a = Add("EDIT", "a");
    CtrlListItem* b = Add("EDIT", "b");
    CtrlListItem* c = Add("EDIT", "c");
    RealCmdLineParser names{S("a,\"\",b nobody")};
    EXPECT_EQ(Dialog().EnableCtrl(0, names), 1);
    EXPECT_EQ(a->IsEnabled(), 0);
    EXPECT_EQ(b->IsEnabled(), 1);  // after the empty element
    RealCmdLineParser others{S("nobody c")};
    EXPECT_EQ(Dialog().EnableCtrl(0, others), 1);
    EXPECT_EQ(c->IsEnabled(), 0);
    RealCmdLineParser none{S("")};
    EXPECT_EQ(Dialog().EnableCtrl(1, none), 0);
    EXPECT_EQ(a->Enable(1, 0), 1);
    EXPECT_EQ(a->IsEnabled(), 0);
}

TEST_F(Model, ItemIndexesPositionsAndTheSelection) {
    NewDialog("t", 20);
    auto* list = static_cast<HasListCtrl*>(Add("LIST", "l"));
    AddItems(list, {"a", "b", "c"});
    auto state = [&](const char* n) {
        RealCmdLineParser p{S(n)};
        return list->SetState(p);
    };
    EXPECT_EQ(state("2"), 1);
    EXPECT_EQ(list->GetState().str(), "2");
    const struct {
        const char* index;
        const char* text;
    } gets[] = {{"", "b"}, {"0", "b"}, {"x", "b"}, {"-1", "c"}, {"1", "a"}, {"3", "c"}, {"4", ""}, {"-2", ""}};
    for (const auto& g : gets) EXPECT_EQ(list->GetItem(S(g.index)).str(), g.text) << g.index;

    RealCmdLineParser first{S("\"x, y\"")};
    EXPECT_EQ(list->SetItem(first, S("1")), 1);  // before the selection: it moves along
    EXPECT_EQ(list->GetItem(S("1")).str(), "x, y");
    EXPECT_EQ(list->GetState().str(), "3");
    RealCmdLineParser last{S("z")};
    EXPECT_EQ(list->SetItem(last, S("9")), 1);
    EXPECT_EQ(list->GetItem(S("-1")).str(), "z");
    EXPECT_EQ(list->DeleteItem(S("1")), 1);
    EXPECT_EQ(list->GetState().str(), "2");
    EXPECT_EQ(list->DeleteItem(S("")), 1);  // the selected one
    EXPECT_EQ(list->GetState().str(), "0");
    EXPECT_EQ(list->DeleteItem(S("")), 0);
    EXPECT_EQ(list->DeleteItem(S("7")), 0);
    RealCmdLineParser changed{S("new text")};
    EXPECT_EQ(list->ChangeItem(changed, S("-1")), 1);
    EXPECT_EQ(list->GetItem(S("-1")).str(), "new text");
    EXPECT_EQ(state("9"), 1);
    EXPECT_EQ(list->GetState().str(), "0");
    EXPECT_EQ(list->ResetItem(), 1);
    EXPECT_EQ(list->ItemCount(), 0);
    EXPECT_EQ(list->GetItem(S("-1")).str(), "");
}

TEST_F(Model, PagePropertiesColourThePageAndForRootTheFrame) {
    NewDialog("t", 20);
    ASSERT_EQ(Dialog().NewDlgPage(S("p"), 10), 2);
    const std::string face = [] {
        char text[8];
        COLORREF c = GetSysColor(COLOR_BTNFACE);
        std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
        return std::string(text);
    }();
    EXPECT_EQ(Dialog().GetDlgExProperty(S("p"), S("bgcolor")).str(), face);
    EXPECT_EQ(Dialog().SetDlgExProperty(S("p"), S("bgcolor"), S("#A0B0C0")), 1);
    EXPECT_EQ(Dialog().GetDlgExProperty(S(""), S("bgcolor")).str(), "#a0b0c0");  // "" is the current page
    EXPECT_FALSE(Dialog().bgBrush);
    EXPECT_EQ(Dialog().SetDlgExProperty(S("root"), S("bgcolor"), S("red")), 1);  // names read as black
    EXPECT_EQ(Dialog().GetDlgExProperty(S("root"), S("bgcolor")).str(), "#000000");
    EXPECT_TRUE(Dialog().bgBrush);
    EXPECT_EQ(Dialog().SetDlgExProperty(S("root"), S("bgcolor"), S("")), 1);
    EXPECT_FALSE(Dialog().bgBrush);
    EXPECT_EQ(Dialog().bgColor, kDefaultBackground);
    EXPECT_EQ(Dialog().SetDlgExProperty(S("root"), S("other"), S("1")), 0);
    EXPECT_EQ(Dialog().SetDlgExProperty(S("p"), S("other"), S("1")), 1);
    EXPECT_EQ(Dialog().GetDlgExProperty(S("p"), S("other")).str(), "");
    EXPECT_EQ(Dialog().SetDlgExProperty(S("none"), S("bgcolor"), S("#ffffff")), 0);
}

namespace {

LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

HWND MakeWindow(HWND owner, int x, int y, int cx, int cy) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "DialogModelTestWindow";
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, x, y, cx, cy, owner, nullptr, wc.hInstance, nullptr);
}

}  // namespace

TEST_F(Model, AFrameWithoutOwnerIsPlacedAgainstTheDesktop) {
    HWND frame = MakeWindow(nullptr, 0, 0, 120, 60);
    ASSERT_NE(frame, nullptr);
    RECT desktop;
    GetClientRect(GetDesktopWindow(), &desktop);
    Point16 centred = PlacementOrigin(Placement::Parent, frame);
    EXPECT_EQ(centred.x, (desktop.left + desktop.right) / 2 - 60);
    EXPECT_EQ(centred.y, (desktop.top + desktop.bottom) / 2 - 30);
    Point16 corner = PlacementOrigin(Placement::Window, frame);
    EXPECT_EQ(corner.x, 0);
    EXPECT_EQ(corner.y, 0);
    DestroyWindow(frame);
}

TEST_F(Model, PositionOfAShownFrameFromItsPlacementOrigin) {
    HWND owner = MakeWindow(nullptr, 100, 80, 400, 300);
    HWND frame = MakeWindow(owner, 0, 0, 120, 60);
    ASSERT_NE(frame, nullptr);
    POINT client = {0, 0};
    ClientToScreen(owner, &client);

    Point16 screen = PlacementOrigin(Placement::Screen, frame);
    EXPECT_EQ(screen.x, 0);
    Point16 window = PlacementOrigin(Placement::Window, frame);
    EXPECT_EQ(window.x, client.x);
    EXPECT_EQ(window.y, client.y);
    Point16 parent = PlacementOrigin(Placement::Parent, frame);
    EXPECT_EQ(parent.x, client.x + 200 - 60);
    EXPECT_EQ(parent.y, client.y + 150 - 30);
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(PlacementOrigin(Placement::Center, frame).x, (desktop.left + desktop.right) / 2 - 60);
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(PlacementOrigin(Placement::Cursor, frame).x, cursor.x);

    NewDialog("t", 20);
    Dialog().window = frame;
    EXPECT_EQ(Dialog().SetDlgPos(7, 9, S("window"), S("px")), 1);
    RECT r;
    GetWindowRect(frame, &r);
    EXPECT_EQ(r.left, client.x + 7);
    EXPECT_EQ(r.top, client.y + 9);
    EXPECT_EQ(Dialog().GetDlgPos().str(), "7,9");
    EXPECT_EQ(Dialog().GetDlgSize().str(), "120,60");
    // In position units: a quarter character across, an eighth down.
    PositionMetrics m = MetricsOf(frame);
    ASSERT_GT(m.charWidth, 0);
    EXPECT_EQ(Dialog().SetDlgPos(8, 16, S("screen"), S("")), 1);
    GetWindowRect(frame, &r);
    EXPECT_EQ(r.left, 8 * m.charWidth / 4);
    EXPECT_EQ(r.top, 16 * m.charHeight / 8);
    EXPECT_EQ(Dialog().GetDlgPos().str(), "8,16");
    Dialog().window = nullptr;
    EXPECT_EQ(Dialog().GetDlgPos().str(), "8,16");
    EXPECT_EQ(Dialog().GetDlgSize().str(), "");
    DestroyWindow(frame);
    DestroyWindow(owner);
}

TEST_F(Model, StoredPositionBeforeShowing) {
    NewDialog("t", 20);
    EXPECT_EQ(Dialog().SetDlgPos(-5, 10, S(""), S("")), 1);
    EXPECT_EQ(Dialog().GetDlgPos().str(), "-5,10");
    Dialog().flags = Placement::kTopmost | 0x0F00 | Placement::Caret;
    EXPECT_EQ(Dialog().SetDlgPos(70000, 0, S("CENTER"), S("Px")), 1);
    EXPECT_EQ(Dialog().flags, Placement::kTopmost | Placement::Center);
    EXPECT_EQ(Dialog().x, static_cast<int16_t>(70000));
    EXPECT_EQ(Dialog().pixelFlag, 1);
}

TEST_F(Model, TabsStartOnTheirFirstTab) {
    NewDialog("t", 20);
    auto* tab = static_cast<HasListCtrl*>(Add("TAB", "tab"));
    EXPECT_EQ(tab->GetState().str(), "1");
    AddItems(tab, {"p1 One", "p2 Two"});
    EXPECT_EQ(tab->GetState().str(), "1");
    RealCmdLineParser front{S("p0 Zero")};
    tab->SetItem(front, S("1"));
    EXPECT_EQ(tab->GetState().str(), "2");  // still the tab "One"
    EXPECT_EQ(tab->GetItem(S("")).str(), "One");
}
