// LIST, COMBO and CMBLIST through the exports: the item model before, while
// and after the dialog is shown.
#include <string>

#include "dialog_session.h"

namespace {

using ListExports = DialogSession;

TEST_F(ListExports, IndexesAndPositionsResolveAsTheItemModelSays) {
    NewDialog("Lists");
    Add("LIST", "l");
    Items("l", {"a", "b", "c"});
    // The selection is b, so every index below that answers b stands for "the selected item".
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "l", "2"), 1);
    struct Case {
        const char* index;
        const char* text;
    };
    // Empty, 0 and non-numbers name the selection; -1 the last; 1..n the k-th.
    for (const Case& c : {Case{"", "b"},
                          {"0", "b"},
                          {"x", "b"},
                          {"-1", "c"},
                          {"1", "a"},
                          {"3", "c"},
                          {"4", ""},
                          {"-2", ""},
                          {"99999999999", ""},
                          {" 2", "b"}})
        EXPECT_EQ(Item("l", c.index), c.text) << "'" << c.index << "'";
    // An index that names no item makes a change or a deletion answer 0: here 4 in a list of
    // three, then -2.
    EXPECT_EQ(dll.Int("CHANGECTRLITEM", "l", "B", "4"), 0);
    EXPECT_EQ(dll.Int("DELETECTRLITEM", "l", "-2"), 0);
    EXPECT_EQ(AllItems("l"), "a|b|c") << "refused indexes change nothing";

    // Positions: 1..n insert before the k-th, anything else appends.
    for (const char* position : {"0", "-1", "4", "abc", "99999999999"})
        ASSERT_EQ(dll.Int("SETCTRLITEM", "l", "z", position), 1);
    // The three items stay in front and untouched, followed by one z for each of the five calls.
    EXPECT_EQ(AllItems("l"), "a|b|c|z|z|z|z|z");
    ASSERT_EQ(dll.Int("RESETCTRLITEM", "l"), 1);
    // State 0 means that nothing is selected; emptying the list drops the old selection of 2.
    EXPECT_EQ(State("l"), "0");
    EXPECT_EQ(Item("l", "-1"), "") << "empty list";
    // One item keeps its blanks and commas and loses one pair of quotes.
    ASSERT_EQ(dll.Int("SETCTRLITEM", "l", "\"x, y z\"", ""), 1);
    // Only the outer quotes go; the comma and both blanks stay within one item and do not split
    // it.
    EXPECT_EQ(Item("l", "1"), "x, y z");
}

// Inserting or deleting before the dialog is shown moves the state with the
// item it designates, as a shown list does: it never silently points at
// another item or past the end.
TEST_F(ListExports, TheSelectionFollowsItsItemWhetherShownOrNot) {
    NewDialog("Follow");
    // The kind serves as the control's name too, so one loop can run the same steps on all four.
    for (const char* type : {"LIST", "COMBO", "CMBLIST", "RADIO"}) Add(type, type);
    for (const char* type : {"LIST", "COMBO", "CMBLIST", "RADIO"}) {
        SCOPED_TRACE(type);
        Items(type, {"a", "b", "c"});
        ASSERT_EQ(dll.Int("SETCTRLSTATE", type, "2"), 1);
        // Traced: b is selected as item 2; "new" goes in front and makes it 3; deleting item 1
        // makes it 2 again; deleting item 3, which is c, leaves it at 2. Deleting with an empty
        // index removes the selected b itself, so the state falls to 0 and only a remains.
        ASSERT_EQ(dll.Int("SETCTRLITEM", type, "new", "1"), 1);
        EXPECT_EQ(State(type), "3");
        EXPECT_EQ(Item(type, ""), "b");
        ASSERT_EQ(dll.Int("DELETECTRLITEM", type, "1"), 1);
        EXPECT_EQ(State(type), "2");
        ASSERT_EQ(dll.Int("DELETECTRLITEM", type, "3"), 1);
        EXPECT_EQ(State(type), "2") << "an item after the selection";
        ASSERT_EQ(dll.Int("DELETECTRLITEM", type, ""), 1) << "the selected one";
        EXPECT_EQ(State(type), "0");
        EXPECT_EQ(AllItems(type), "a");
        // The call still answers 1 for a position past the end; it is the stored state that
        // becomes 0.
        ASSERT_EQ(dll.Int("SETCTRLSTATE", type, "5"), 1);
        EXPECT_EQ(State(type), "0") << "out of range stores 0";
    }
}

TEST_F(ListExports, AShownListTakesChangesAndGivesTheUsersBack) {
    NewDialog("Shown list");
    Add("LIST", "l");
    Items("l", {"a", "b", "c"});
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "l", "3"), 1);
    HWND frame = Show("Shown list");
    ASSERT_NE(frame, nullptr);
    HWND box = FindDescendant(frame, nullptr, "ListBox");
    ASSERT_NE(box, nullptr);
    // WindowEntries looks at the window's own lines, so this compares the list box with the item
    // model and not the model with itself.
    EXPECT_EQ(WindowEntries(box), "a|b|c");
    EXPECT_EQ(SendMessageA(box, LB_GETCURSEL, 0, 0), 2);

    // Position 1 puts the item in front and an empty position at the end. The selected c moves
    // from 3 to 4, and the window's selection has to move with it.
    ASSERT_EQ(dll.Int("SETCTRLITEM", "l", "first", "1"), 1);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "l", "last", ""), 1);
    EXPECT_EQ(WindowEntries(box), "first|a|b|c|last");
    EXPECT_EQ(State("l"), "4") << "still c";
    // The user picks b: read back while shown.
    SendMessageA(box, LB_SETCURSEL, 2, 0);
    EXPECT_EQ(State("l"), "3");
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "l"), "b");
    // A change re-enters the item where it was and keeps it selected.
    ASSERT_EQ(dll.Int("CHANGECTRLITEM", "l", "B", ""), 1);
    // The empty index names the selected item, here the b the user has just picked. A list box
    // cannot alter a line's text in place, so the line is taken out and put in again, which would
    // lose the selection if it were not set anew.
    EXPECT_EQ(WindowEntries(box), "first|a|B|c|last");
    EXPECT_EQ(SendMessageA(box, LB_GETCURSEL, 0, 0), 2);
    // The user's unread pick survives a deletion before it.
    SendMessageA(box, LB_SETCURSEL, 3, 0);
    ASSERT_EQ(dll.Int("DELETECTRLITEM", "l", "1"), 1);
    EXPECT_EQ(WindowEntries(box), "a|B|c|last");
    EXPECT_EQ(State("l"), "3");
    // Setters that re-apply the selection keep a pick not read yet.
    SendMessageA(box, LB_SETCURSEL, 0, 0);
    // A list has no text of its own to set: the call is accepted, and neither the lines nor the
    // selection change.
    ASSERT_EQ(dll.Int("SETCTRLSTRING", "l", "ignored"), 1);
    ASSERT_EQ(dll.Int("SETCTRLFONT", "l", "b"), 1);
    ASSERT_EQ(dll.Int("SETCTRLEXPROPERTY", "l", "bgcolor", "#ffffe0"), 1);
    EXPECT_EQ(SendMessageA(box, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(State("l"), "1");
    // State 0 clears a list box's selection, and LB_ERR is its answer for "none". A combo box
    // treats state 0 differently, as ComboBoxesKeepTextSelectionAndImeState shows.
    EXPECT_EQ(dll.Int("SETCTRLSTATE", "l", "0"), 1);
    EXPECT_EQ(SendMessageA(box, LB_GETCURSEL, 0, 0), LB_ERR);
    // The number may come in quotes; it is read back without them.
    EXPECT_EQ(dll.Int("SETCTRLFOCUSEDITEM", "l", "\"2\""), 1);
    EXPECT_EQ(dll.Str("GETCTRLFOCUSEDITEM", "l"), "2");
    EXPECT_EQ(dll.Int("SETCTRLSORT", "l", "yes"), 0) << "refused while shown";
    EXPECT_EQ(dll.Str("GETCTRLSORT", "l"), "no");
    // This pick is left unread on purpose: ending the dialog has to fetch it before the window is
    // gone.
    SendMessageA(box, LB_SETCURSEL, 3, 0);
    ASSERT_EQ(End(), 1);

    EXPECT_EQ(State("l"), "4") << "read back at the end";
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "l"), "last");
    EXPECT_EQ(AllItems("l"), "a|B|c|last");
    // The same dialog is refilled and shown again. The new window must hold only the new items,
    // with nothing left of the first showing.
    ASSERT_EQ(dll.Int("RESETCTRLITEM", "l"), 1);
    Items("l", {"x", "y"});
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "l", "2"), 1);
    frame = Show("Shown list");
    // The first list box went with its dialog, so the handle has to be looked up again.
    box = FindDescendant(frame, nullptr, "ListBox");
    EXPECT_EQ(WindowEntries(box), "x|y");
    EXPECT_EQ(SendMessageA(box, LB_GETCURSEL, 0, 0), 1);
    // Emptying a shown list clears the window's lines and the state together.
    ASSERT_EQ(dll.Int("RESETCTRLITEM", "l"), 1);
    EXPECT_EQ(SendMessageA(box, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(State("l"), "0");
}

TEST_F(ListExports, ASortedListMapsWindowPositionsToListOrder) {
    NewDialog("Sorted");
    Add("LIST", "l");
    // List order is b, a, c, while the sorted window shows a, b, c. The state and the item calls
    // keep counting in list order.
    Items("l", {"b", "a", "c"});
    ASSERT_EQ(dll.Int("SETCTRLSORT", "l", "yes"), 1);
    EXPECT_EQ(dll.Str("GETCTRLSORT", "l"), "yes");
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "l", "index_of_0"), "") << "unknown before the window sorts";
    HWND frame = Show("Sorted");
    ASSERT_NE(frame, nullptr);
    HWND box = FindDescendant(frame, nullptr, "ListBox");
    EXPECT_EQ(WindowEntries(box), "a|b|c");
    SendMessageA(box, LB_SETCURSEL, 0, 0);
    EXPECT_EQ(State("l"), "2") << "a is the second item of the list";
    struct Case {
        const char* property;
        const char* answer;
    };
    for (const Case& c : {Case{"index_of_0", "1"},
                          {"index_of_1", "0"},
                          {"index_of_2", "2"},
                          {"index_of_3", ""},
                          {"index_of_-1", ""},
                          {"index_of_ 1", "0"},
                          {"index_of_x", "1"},
                          {"view_order_of_1", "0"},
                          {"view_order_of_0", "1"},
                          {"view_order_of_3", ""},
                          {"View_order_of_1", ""},
                          {"view_order_of_99999999999", ""}})
        EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "l", c.property), c.answer) << c.property;
    // Added while shown, an item takes its sorted place.
    ASSERT_EQ(dll.Int("SETCTRLITEM", "l", "ab", ""), 1);
    EXPECT_EQ(WindowEntries(box), "a|ab|b|c");
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "l", "view_order_of_3"), "1");
    EXPECT_EQ(State("l"), "2");
    ASSERT_EQ(End(), 1);
    // With the window gone the order can no longer be asked for, so the mapping must have been
    // stored when the dialog ended.
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "l", "view_order_of_3"), "1") << "kept after the end";
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "l", "index_of_2"), "0");
}

TEST_F(ListExports, ComboBoxesKeepTextSelectionAndImeState) {
    NewDialog("Combos");
    Add("COMBO", "edit", "typed");
    Add("CMBLIST", "pick");
    Add("LIST", "l");
    Items("edit", {"one", "two"});
    Items("pick", {"one", "two"});
    EXPECT_EQ(dll.Int("SETCTRLIMESTATE", "edit", 2), 1);
    EXPECT_EQ(dll.Str("GETCTRLIMESTATE", "edit"), "2");
    // A plain list has no text entry and so no IME state: setting it is refused with 0, and
    // reading it gives -1.
    EXPECT_EQ(dll.Int("SETCTRLIMESTATE", "l", 2), 0);
    EXPECT_EQ(dll.Str("GETCTRLIMESTATE", "l"), "-1");
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "pick", "2"), 1);
    HWND frame = Show("Combos");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "edit"), "typed");
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "pick"), "two");
    // "typed" is none of the items, so the text stands without a selection.
    EXPECT_EQ(State("edit"), "0");
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "edit", "1"), 1);
    // Selecting an item in an editable box replaces its text with the item's.
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "edit"), "one");
    // An editable box keeps a text it is given, whatever is selected.
    ASSERT_EQ(dll.Int("SETCTRLSTRING", "edit", "free text"), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "edit"), "free text");
    // A drop-down list shows its selected item again.
    ASSERT_EQ(dll.Int("SETCTRLSTRING", "pick", "nothing"), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "pick"), "two");
    // State 0 leaves a combo box's visible selection in place.
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "pick", "0"), 1);
    EXPECT_EQ(State("pick"), "2");
    ASSERT_EQ(End(), 1);
    // Both survive the end: the free text of the editable box and the selection of the drop-down
    // list.
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "edit"), "free text");
    EXPECT_EQ(State("pick"), "2");
}

// A shown list box under Wine takes a few milliseconds per added line; the
// items go in before showing here, and bench/ times adding them while shown.
TEST_F(ListExports, TenThousandItemsFillTheWindowAndStayAddressable) {
    NewDialog("Many");
    Add("LIST", "l");
    for (int i = 1; i <= 10000; ++i) ASSERT_EQ(dll.Int("SETCTRLITEM", "l", std::to_string(i).c_str(), ""), 1);
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "l", "5000"), 1);
    HWND frame = Show("Many");
    ASSERT_NE(frame, nullptr);
    HWND box = FindDescendant(frame, nullptr, "ListBox");
    EXPECT_EQ(SendMessageA(box, LB_GETCOUNT, 0, 0), 10000);
    EXPECT_EQ(SendMessageA(box, LB_GETCURSEL, 0, 0), 4999);
    EXPECT_EQ(Item("l", "10000"), "10000");
    EXPECT_EQ(Item("l", "10001"), "");
    // In an unsorted list window and list order agree, so both mappings give back the index asked
    // for; 9999 is the last of 10000 items counted from 0.
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "l", "view_order_of_9999"), "9999");
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "l", "index_of_9999"), "9999");
    // Deleting the first item moves the selection from 5000 to 4999, and inserting one in front
    // moves it back. The count stays 10000 and the selected text stays "5000".
    ASSERT_EQ(dll.Int("DELETECTRLITEM", "l", "1"), 1);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "l", "0", "1"), 1);
    EXPECT_EQ(State("l"), "5000");
    EXPECT_EQ(Item("l", ""), "5000");
    ASSERT_EQ(End(), 1);
    EXPECT_EQ(Item("l", "-1"), "10000");
    EXPECT_EQ(Item("l", "1"), "0");
}

}  // namespace

namespace {

using RadioExports = DialogSession;

TEST_F(RadioExports, AShownGroupKeepsItsButtonsAndRelabelsThem) {
    NewDialog("Radio");
    Add("RADIO", "r", "Size");
    Items("r", {"small", "large"});
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "r", "7"), 1);
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "r", "2"), 1);
    HWND frame = Show("Radio");
    ASSERT_NE(frame, nullptr);
    // The handles are found by caption before anything is renamed. They stay in use below, which
    // also shows that relabelling keeps the same button windows.
    HWND small = FindDescendant(frame, "small");
    HWND large = FindDescendant(frame, "large");
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(SendMessageA(large, BM_GETCHECK, 0, 0), BST_CHECKED);
    // The set of buttons is fixed while the group is shown, so adding, deleting, emptying and
    // sorting answer 0. Only the text of an existing item can change.
    EXPECT_EQ(dll.Int("SETCTRLITEM", "r", "huge", ""), 0);
    EXPECT_EQ(dll.Int("DELETECTRLITEM", "r", "1"), 0);
    EXPECT_EQ(dll.Int("RESETCTRLITEM", "r"), 0);
    EXPECT_EQ(dll.Int("SETCTRLSORT", "r", "yes"), 0);
    // A radio group has no sort order at all: the answer is empty, not "no" as for a list.
    EXPECT_EQ(dll.Str("GETCTRLSORT", "r"), "");
    ASSERT_EQ(dll.Int("CHANGECTRLITEM", "r", "tiny", "1"), 1);
    char caption[32] = "";
    GetWindowTextA(small, caption, sizeof caption);
    EXPECT_STREQ(caption, "tiny");
    // The user's click is read back, and a later setter keeps it.
    SendMessageA(small, BM_CLICK, 0, 0);
    // BM_CLICK acts like a mouse click and notifies the parent, unlike setting the check directly.
    // Taking the 7 here keeps it from being mistaken for the second click's.
    EXPECT_EQ(Wait(), "7");
    EXPECT_EQ(State("r"), "1");
    // The string of a group is its title; setting it must not bring back the older state 2.
    ASSERT_EQ(dll.Int("SETCTRLSTRING", "r", "Sizes"), 1);
    EXPECT_EQ(State("r"), "1");
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "r"), "Sizes");
    // Setting the focused item of a radio group checks that button and unchecks the other.
    ASSERT_EQ(dll.Int("SETCTRLFOCUSEDITEM", "r", "2"), 1);
    EXPECT_EQ(SendMessageA(large, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(small, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Checks the first button again, so that the focus test has to find the checked button and not
    // the one focused last through the export.
    SendMessageA(small, BM_CLICK, 0, 0);
    EXPECT_EQ(Wait(), "7");
    // The focus given to the group goes on to its checked button.
    ASSERT_EQ(dll.Int("SETFOCUSEDCTRL", "r"), 1);
    // cbSize must be set or the call fails. The focus is asked of the thread that owns the frame,
    // because GetFocus would see only the calling thread's. It may arrive late, so it is polled
    // for up to 2 s.
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof gui;
    for (int i = 0; i < 40; ++i) {
        GetGUIThreadInfo(GetWindowThreadProcessId(frame, nullptr), &gui);
        if (gui.hwndFocus == small) break;
        Sleep(50);
    }
    EXPECT_EQ(gui.hwndFocus, small);
    ASSERT_EQ(End(), 1);
    EXPECT_EQ(State("r"), "1");
    EXPECT_EQ(Item("r", "1"), "tiny");
    // The refusal lasted only as long as the window was shown.
    EXPECT_EQ(dll.Int("SETCTRLITEM", "r", "huge", ""), 1) << "accepted again once ended";
}

}  // namespace
