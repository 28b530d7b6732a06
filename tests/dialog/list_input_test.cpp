// Lists, combo boxes, radio groups, trees and tabs driven by real clicks and
// keys (xdotool), read back while shown and after the end.
#include "dialog_session.h"
// windows.h (through the session) first: commctrl.h needs its types.
#include <commctrl.h>

#include <cstring>
#include <string>

namespace {

using RealInput = DialogSession;

// The rectangle of a tree item's text, in the tree's client coordinates
// (TVM_GETITEMRECT takes the item in the rectangle's place).
RECT TreeItemRect(HWND tree, HTREEITEM item) {
    // The handle is passed in and the rectangle comes back in the same memory, so the handle has
    // to fit into a RECT; the assertion stops the build where it would not.
    RECT r = {};
    static_assert(sizeof(HTREEITEM) <= sizeof(RECT));
    std::memcpy(&r, &item, sizeof item);
    // TRUE asks for the rectangle of the text alone, not of the whole line. The tree answers FALSE
    // for an item that is not visible, such as a child of a collapsed node; the caller then gets
    // an empty rectangle, which the tests catch by expecting right to be greater than left.
    if (!SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r))) return RECT{};
    return r;
}

// The centre of a list box line, in the box's client coordinates.
POINT LineCentre(HWND box, int line) {
    RECT r = {};
    SendMessageA(box, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&r));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Each pick is checked by its notification, by the state while shown and by the state after the
// end.
TEST_F(RealInput, PickingAndDoubleClickingListLines) {
    NewDialog("Pick");
    Add("LIST", "l");
    Items("l", {"apple", "banana", "cherry"});
    // As the checks below show, 11 reports a double click and 12 a changed selection.
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "l", "11 12"), 1);
    HWND frame = Show("Pick");
    ASSERT_NE(frame, nullptr);
    HWND box = FindDescendant(frame, nullptr, "ListBox");
    POINT p = LineCentre(box, 1);
    PointAtAndDo(box, p.x, p.y, "click 1");
    EXPECT_EQ(Wait(), "12") << "selection changed";
    // The state is polled, since the click is handled in its own time.
    EXPECT_EQ(Eventually("GETCTRLSTATE", "2", "l"), "2");
    p = LineCentre(box, 2);
    // The two clicks come 80 ms apart, well within the double-click time. The first one moves the
    // selection from banana to cherry, so 12 is due before 11.
    PointAtAndDo(box, p.x, p.y, "click --repeat 2 --delay 80 1");
    EXPECT_EQ(Wait(), "12");
    EXPECT_EQ(Wait(), "11") << "double click";
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "l"), "cherry");
    ASSERT_EQ(End(), 1);
    EXPECT_EQ(State("l"), "3");
}

TEST_F(RealInput, TypingIntoAComboAndPickingFromADropDownList) {
    NewDialog("Combos");
    Add("COMBO", "c");
    Items("c", {"alpha", "beta"});
    // Of this pair the test relies on 21, a changed text; of the drop-down list's pair below it
    // relies on 24, a changed selection.
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "c", "21 22"), 1);
    Add("CMBLIST", "d");
    Items("d", {"red", "green", "blue"});
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "d", "23 24"), 1);
    HWND frame = Show("Combos");
    ASSERT_NE(frame, nullptr);
    HWND combo = FindDescendant(frame, nullptr, "ComboBox");
    // An editable combo box holds its edit field as a child window, which takes the click and the
    // keys.
    HWND edit = FindDescendant(combo, nullptr, "Edit");
    ASSERT_TRUE(combo && edit);
    PointAndDo(edit, "click 1 sleep 0.1 type hi");
    EXPECT_EQ(Wait(), "21") << "text changed";
    EXPECT_EQ(Eventually("GETCTRLSTRING", "hi", "c"), "hi");
    // Typing two letters may report more than one change. The queue is emptied until 300 ms pass
    // quietly, so that the codes checked after Enter are not left over from the typing.
    while (!Wait(300).empty()) {
    }
    // Down in the edit field opens the list; Enter closes it and is not
    // taken for the dialog's OK.
    KeyAt(edit, "Down");
    // Polls for up to 2 s (40 times 50 ms); the loop ends early once the list is open, and the
    // check after it reports a failure.
    for (int i = 0; i < 40 && !SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0); ++i) Sleep(50);
    EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0)) << "opened by Down";
    KeyAt(edit, "Return");
    for (int i = 0; i < 40 && SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0); ++i) Sleep(50);
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0)) << "closed by Enter";
    // Takes every code that arrives until a quiet 300 ms and compares each with "1", the code that
    // would show that Enter had ended up at the dialog.
    std::string afterEnter;
    while (!(afterEnter = Wait(300)).empty()) EXPECT_NE(afterEnter, "1") << "Enter reached the dialog";
    // Sets a known text again, whatever Down and Enter made of the edit field; the check after the
    // end relies on it.
    ASSERT_EQ(dll.Int("SETCTRLSTRING", "c", "hi"), 1);

    // Down in the closed drop-down list opens it on the first item; a click
    // on a line of the open list picks it.
    HWND list = nullptr;
    // Both kinds are windows of class ComboBox, so the class alone does not tell them apart. The
    // loop walks the siblings of that class and keeps the one that is not the editable box found
    // before.
    for (HWND w = FindDescendant(frame, nullptr, "ComboBox"); w;
         w = FindWindowExA(GetParent(w), w, "ComboBox", nullptr))
        if (w != combo) list = w;
    ASSERT_NE(list, nullptr);
    // The focus is given through the export, because a click on a drop-down list would already
    // open it and leave Down nothing to show.
    ASSERT_EQ(dll.Int("SETFOCUSEDCTRL", "d"), 1);
    Sleep(100);
    KeyAt(list, "Down");
    COMBOBOXINFO info = {};
    // GetComboBoxInfo fails unless cbSize is set beforehand. It supplies hwndList, the open list,
    // which is a window of its own and not a descendant of the frame.
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(list, &info));
    for (int i = 0; i < 40 && !SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0); ++i) Sleep(50);
    EXPECT_TRUE(SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0)) << "opened by Down";
    EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 0) << "on the first item";
    RECT line = {};
    SendMessageA(info.hwndList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&line));
    PointAtAndDo(info.hwndList, (line.left + line.right) / 2, (line.top + line.bottom) / 2, "click 1");
    std::string code;
    // Other codes may come before the awaited one, so up to three are taken. Down has already
    // moved the selection to the first line and may account for a 24 itself, which is why the
    // state is polled next and not read once.
    for (int i = 0; i < 3 && code != "24"; ++i) code = Wait();
    EXPECT_EQ(code, "24") << "selection changed";
    EXPECT_EQ(Eventually("GETCTRLSTATE", "3", "d"), "3");
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "d"), "blue");
    ASSERT_EQ(End(), 1);
    EXPECT_EQ(State("d"), "3");
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "c"), "hi");
}

TEST_F(RealInput, ClickingARadioButtonOfAGroup) {
    NewDialog("Group");
    Add("RADIO", "r", "Speed");
    Items("r", {"slow", "fast"});
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "r", "40"), 1);
    // The group starts on slow, so that the click on fast is a real change.
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "r", "1"), 1);
    HWND frame = Show("Group");
    ASSERT_NE(frame, nullptr);
    // Each item of the group is a button window of its own and is found by its caption.
    Click(FindDescendant(frame, "fast"));
    EXPECT_EQ(Wait(), "40");
    EXPECT_EQ(Eventually("GETCTRLSTATE", "2", "r"), "2");
    ASSERT_EQ(End(), 1);
    EXPECT_EQ(State("r"), "2");
}

TEST_F(RealInput, ExpandingATreeNodeAndSelectingALeaf) {
    NewDialog("Tree");
    Add("TREE", "t");
    ASSERT_EQ(dll.Int("SETCTRLHEIGHT", "t", 8), 1);
    // The first word is the item's key and the rest its text; the last argument names the parent's
    // key, empty for a top-level item. The state answers with the key ("plum"), the item with the
    // text ("Plum").
    ASSERT_EQ(dll.Int("SETCTRLITEM", "t", "fruit Fruit", ""), 1);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "t", "pear Pear", "fruit"), 1);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "t", "plum Plum", "fruit"), 1);
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "t", "50"), 1);
    HWND frame = Show("Tree");
    ASSERT_NE(frame, nullptr);
    HWND tree = FindDescendant(frame, nullptr, "SysTreeView32");
    auto root = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    RECT r = TreeItemRect(tree, root);
    ASSERT_GT(r.right, r.left);
    // A double click on the node's text expands it.
    PointAtAndDo(tree, (r.left + r.right) / 2, (r.top + r.bottom) / 2, "click --repeat 2 --delay 80 1");
    EXPECT_EQ(Wait(), "50") << "the node was selected";
    // Expansion is polled for up to 2 s. The leaf's rectangle can be asked only after it, because
    // the children of a collapsed node have none.
    for (int i = 0; i < 40 && !(SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(root), TVIS_EXPANDED) &
                                TVIS_EXPANDED);
         ++i)
        Sleep(50);
    ASSERT_TRUE(SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(root), TVIS_EXPANDED) & TVIS_EXPANDED);
    // The first child is pear; one step to its next sibling gives plum.
    auto leaf =
        reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)));
    leaf = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(leaf)));
    r = TreeItemRect(tree, leaf);
    ASSERT_GT(r.right, r.left);
    // Past the double-click time, so that this is a click of its own.
    PointAtAndDo(tree, (r.left + r.right) / 2, (r.top + r.bottom) / 2, "sleep 0.6 click 1");
    EXPECT_EQ(Wait(), "50");
    EXPECT_EQ(Eventually("GETCTRLSTATE", "plum", "t"), "plum");
    EXPECT_EQ(Item("t", ""), "Plum");
    ASSERT_EQ(End(), 1);
    EXPECT_EQ(State("t"), "plum");
}

TEST_F(RealInput, SwitchingTabsByClickAndByCtrlTab) {
    NewDialog("Tabs");
    Add("TAB", "tabs");
    for (const char* item : {"a One", "b Two", "c Three"}) ASSERT_EQ(dll.Int("SETCTRLITEM", "tabs", item, ""), 1);
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "tabs", "60"), 1);
    // Each tab item's key names the page that NEWDLGPAGE then opens, and the text added next lands
    // on that page. Its caption, such as "page b", later tells which page is on view.
    for (const char* page : {"a", "b", "c"}) {
        ASSERT_GT(dll.Int("NEWDLGPAGE", page, 30), 0);
        Add("TEXT", page, (std::string("page ") + page).c_str());
    }
    // Back to the root page before showing, since the loop left page c current.
    ASSERT_EQ(dll.Int("SETCURDLGPAGE", "root"), 1);
    HWND frame = Show("Tabs");
    ASSERT_NE(frame, nullptr);
    HWND tab = FindDescendant(frame, nullptr, "SysTabControl32");
    RECT r = {};
    // Tab 1 counted from 0 is "b Two", state 2 for the exports.
    SendMessageA(tab, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    PointAtAndDo(tab, (r.left + r.right) / 2, (r.top + r.bottom) / 2, "click 1");
    EXPECT_EQ(Wait(), "60");
    EXPECT_EQ(Eventually("GETCTRLSTATE", "2", "tabs"), "2");
    // IsWindowVisible is false as well when a parent is hidden, so this holds whether the page or
    // the text itself is hidden.
    EXPECT_TRUE(IsWindowVisible(FindDescendant(frame, "page b")));
    EXPECT_FALSE(IsWindowVisible(FindDescendant(frame, "page a")));
    struct Step {
        const char* keys;
        const char* state;
    };
    // The clicked tab has the focus; Ctrl+Tab wraps at both ends.
    for (const Step& s : {Step{"ctrl+Tab", "3"}, {"ctrl+Tab", "1"}, {"ctrl+shift+Tab", "3"}}) {
        // The pointer is only placed over the tab, without a click, so the keys alone switch. From
        // state 2 the steps go to 3, wrap to 1, and wrap back to 3.
        PointAtAndDo(tab, (r.left + r.right) / 2, (r.top + r.bottom) / 2, std::string("key ") + s.keys);
        EXPECT_EQ(Wait(), "60") << s.keys;
        EXPECT_EQ(Eventually("GETCTRLSTATE", s.state, "tabs"), s.state) << s.keys;
    }
    EXPECT_TRUE(IsWindowVisible(FindDescendant(frame, "page c")));
    EXPECT_FALSE(IsWindowVisible(FindDescendant(frame, "page a")));
    ASSERT_EQ(End(), 1);
    EXPECT_EQ(State("tabs"), "3");
}

}  // namespace
