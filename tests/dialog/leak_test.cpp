// Repeated use leaves nothing behind: build, show, change, end, many times.
#include <gtest/gtest.h>

#include <string>

#include "support/gui_resources.h"
#include "support/tovelka_dll.h"

namespace {

// One round: a dialog with fonts and colours (each a GDI object of its
// own), shown, changed while shown, ended and read back.
void Cycle(const TovelkaDll& dll, int round) {
    ASSERT_EQ(dll.Int("NEWDIALOG", "Cycle", 30, ""), 1);
    dll.Int("NEWCONTROL", "TEXT", "t", "名前");
    ASSERT_EQ(dll.Int("SETCTRLFONT", "t", "b #0000ff"), 1);
    dll.Int("NEWCONTROL", "EDIT", "e", "");
    ASSERT_EQ(dll.Int("SETCTRLEXPROPERTY", "e", "bgcolor", "#ffffe0"), 1);
    dll.Int("NEWCONTROL", "CHECK", "c", "確認");
    dll.Int("NEWCONTROL", "TRACK", "k", "");
    dll.Int("NEWCONTROL", "SPIN", "s", "");
    dll.Int("NEWCONTROL", "BUTTON", "b", "押す");
    dll.Int("NEWCONTROL", "OKCANCEL", "", "");
    ASSERT_EQ(dll.Int("SHOWDIALOG", 0, 0), 1) << round;
    // Frame, page and nine control windows: the count sees what it guards.
    ASSERT_GE(WindowCount(), 11) << round;
    std::string text = "round " + std::to_string(round);
    dll.Int("SETCTRLSTRING", "e", text);
    dll.Int("SETCTRLSTATE", "c", "1");
    dll.Int("SETCTRLFONT", "t", round % 2 ? "i #ff0000" : "u #00ff00");
    dll.Int("SETCTRLEXPROPERTY", "e", "bgcolor", round % 2 ? "#e0e0ff" : "#ffe0e0");
    dll.Str("WAITCTRLNOTIFY", 0);
    ASSERT_EQ(dll.Int("ENDDIALOG"), 1) << round;
    ASSERT_EQ(dll.Str("GETCTRLSTRING", "e"), text);
    ASSERT_EQ(dll.Str("GETCTRLSTATE", "c"), "1");
}

// Runs `rounds` cycles after three that load what stays for the process
// (common controls, fonts, the dialog class) and expects the counts flat.
// A leak of one object a round shows as `rounds`.  Wine's cache of window
// device contexts (each a DC, its region and its bitmap) grows with how many
// are in use at once, up to a fixed size: under load it was seen to add 28
// objects, and it does not grow with the number of rounds.
void ExpectFlatOver(const TovelkaDll& dll, void (*cycle)(const TovelkaDll&, int), DWORD rounds) {
    for (int i = 0; i < 3; ++i) cycle(dll, i);
    ResourceUsage before = MeasureResources();
    ASSERT_GT(before.gdi, 0u) << "the count must see something to see a change";
    ASSERT_GT(before.handles, 0u);
    for (DWORD i = 0; i < rounds; ++i) {
        cycle(dll, static_cast<int>(i));
        if (::testing::Test::HasFatalFailure()) return;
    }
    ResourceUsage after = MeasureResources();
    EXPECT_LE(after.gdi, before.gdi + rounds / 4);
    EXPECT_LE(after.handles, before.handles + 4);
    // The dialog's USER objects are its windows (GetGuiResources answers 0
    // for them under Wine).
    EXPECT_EQ(after.windows, before.windows);
    ::testing::Test::RecordProperty("gdi", std::to_string(before.gdi) + "->" + std::to_string(after.gdi));
    ::testing::Test::RecordProperty("handles", std::to_string(before.handles) + "->" + std::to_string(after.handles));
}

TEST(LeakTest, TwoHundredShowEndCyclesKeepResourceCountsFlat) {
    TovelkaDll dll;
    ExpectFlatOver(dll, Cycle, 200);
}

// One round of the item-bearing kinds: a tab whose pages hold a list, a
// combo box (its edit field bound to the control), a radio group (each button
// bound), a tree, a check list and a sorted list view, all changed while shown.
void ItemCycle(const TovelkaDll& dll, int round) {
    ASSERT_EQ(dll.Int("NEWDIALOG", "Items", 40, ""), 1);
    dll.Int("NEWCONTROL", "TAB", "tabs", "");
    ASSERT_EQ(dll.Int("SETCTRLITEM", "tabs", "p1 One", ""), 1);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "tabs", "p2 Two", ""), 1);
    dll.Int("NEWCONTROL", "GROUP", "g", "Group");
    ASSERT_EQ(dll.Int("SETCTRLITEM", "g", "p3", ""), 1);
    ASSERT_GT(dll.Int("NEWDLGPAGE", "p1", 30), 0);
    dll.Int("NEWCONTROL", "LIST", "l", "");
    dll.Int("NEWCONTROL", "COMBO", "c", "");
    ASSERT_EQ(dll.Int("SETCTRLFONT", "c", "b"), 1);
    ASSERT_GT(dll.Int("NEWDLGPAGE", "p2", 30), 0);
    dll.Int("NEWCONTROL", "RADIO", "r", "Radio");
    for (const char* item : {"a", "b", "c"}) dll.Int("SETCTRLITEM", "r", item, "");
    dll.Int("NEWCONTROL", "TREE", "t", "");
    ASSERT_GT(dll.Int("NEWDLGPAGE", "p3", 30), 0);
    dll.Int("NEWCONTROL", "CMBLIST", "d", "");
    dll.Int("NEWCONTROL", "CHKLIST", "k", "");
    ASSERT_EQ(dll.Int("SETCTRLFONT", "k", "b #0000ff"), 1);
    dll.Int("NEWCONTROL", "LVIEW", "v", "2:Name:Size");
    ASSERT_EQ(dll.Int("SETCTRLSORT", "v", "yes 2 d"), 1);
    ASSERT_EQ(dll.Int("SETCURDLGPAGE", "root"), 1);
    ASSERT_EQ(dll.Int("SHOWDIALOG", 0, 0), 1) << round;
    for (int i = 0; i < 20; ++i) {
        std::string item = std::to_string(i);
        dll.Int("SETCTRLITEM", "l", item, "");
        dll.Int("SETCTRLITEM", "c", item, "");
        dll.Int("SETCTRLITEM", "t", "n" + item + " " + item, i % 2 ? "n0" : "");
        dll.Int("SETCTRLITEM", "k", item, "1");
        dll.Int("SETCTRLITEM", "v", item + " " + std::to_string(i * 7 % 5), "");
    }
    dll.Int("SETCTRLSTATE", "k", "2 4");
    dll.Int("SETCTRLSTATE", "v", "1 3");
    dll.Int("CHANGECTRLITEM", "v", "x y", "-2");
    dll.Int("DELETECTRLITEM", "k", "1");
    dll.Int("SETCTRLSTATE", "tabs", round % 2 ? "2" : "1");
    dll.Int("SETCTRLSTATE", "r", "2");
    dll.Int("SETCTRLSTATE", "t", "n3");
    dll.Int("DELETECTRLITEM", "t", "n0");
    dll.Int("RESETCTRLITEM", "l");
    dll.Str("WAITCTRLNOTIFY", 0);
    ASSERT_EQ(dll.Int("ENDDIALOG"), 1) << round;
    ASSERT_EQ(dll.Str("GETCTRLSTATE", "r"), "2");
    ASSERT_EQ(dll.Str("GETCTRLITEM", "c", "-1"), "19");
    ASSERT_EQ(dll.Str("GETCTRLSTATE", "k"), "1,3");
    ASSERT_EQ(dll.Str("GETCTRLSTATE", "v"), "1,3");
    dll.Int("RESETCTRLITEM", "k");
    dll.Int("RESETCTRLITEM", "v");
}

TEST(LeakTest, ListsTreesAndTabsShownAgainAndAgainKeepResourceCountsFlat) {
    TovelkaDll dll;
    ExpectFlatOver(dll, ItemCycle, 60);
}

}  // namespace
