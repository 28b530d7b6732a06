// CHKLIST and LVIEW through the exports: marks, rows, captions and sorting
// before, while and after the dialog is shown.
#include "control_windows.h"
#include "dialog_session.h"
// windows.h (through the session) first: commctrl.h needs its types.
#include <commctrl.h>

#include <string>
#include <vector>

namespace {

using ListViewExports = DialogSession;

// The window's rows in window order, columns joined by "," and rows by "|".
std::string WindowRows(HWND view, int columns) { return ListViewCells(view, 0, columns); }

// The 1-based window positions whose state has the bits, joined by ",".
std::string WindowPositionsWith(HWND view, UINT mask, UINT bits) {
    std::string all;
    int count = static_cast<int>(SendMessageA(view, LVM_GETITEMCOUNT, 0, 0));
    // The masked state is compared for equality, not tested for nonzero: an unchecked row carries
    // state image 1, which is also nonzero under LVIS_STATEIMAGEMASK and would count as checked.
    for (int i = 0; i < count; ++i)
        if ((SendMessageA(view, LVM_GETITEMSTATE, static_cast<WPARAM>(i), mask) & mask) == bits)
            all += (all.empty() ? "" : ",") + std::to_string(i + 1);
    return all;
}

// With LVS_EX_CHECKBOXES the list view draws state image 1 as an empty box and 2 as a ticked one,
// so a check mark is an image index and not a flag of its own.
std::string Checked(HWND view) { return WindowPositionsWith(view, LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2)); }
std::string Selected(HWND view) { return WindowPositionsWith(view, LVIS_SELECTED, LVIS_SELECTED); }

std::string Caption(HWND view, int column) {
    // Starts empty, so a column the window doesn't have reads as "" and not as leftover bytes. A
    // caption longer than 63 bytes would come back cut.
    char text[64] = "";
    LVCOLUMNA query = {};
    query.mask = LVCF_TEXT;
    query.pszText = text;
    query.cchTextMax = sizeof text;
    SendMessageA(view, LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&query));
    return text;
}

// A user's change of a row's state, as the window makes it.
void SetWindowState(HWND view, int at, UINT state, UINT mask) {
    LVITEMA item = {};
    item.state = state;
    // The window changes just the bits named in the mask. A row can thus be checked without
    // touching its selection, and a mask that leaves out the bits in state changes nothing.
    item.stateMask = mask;
    SendMessageA(view, LVM_SETITEMSTATE, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
}

// A notification as the list view sends it to its page; the page's answer.
LRESULT SendNotice(HWND view, UINT code, int column = 0, UINT changed = 0, UINT oldState = 0, UINT newState = 0) {
    // The notice can live on the stack because SendMessageA returns after the page has handled it.
    // A posted message would leave the page with a dangling pointer.
    NMLISTVIEW notice = {};
    notice.hdr.hwndFrom = view;
    notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(view));
    notice.hdr.code = code;
    notice.iItem = -1;
    notice.iSubItem = column;
    notice.uChanged = changed;
    notice.uOldState = oldState;
    notice.uNewState = newState;
    // WM_NOTIFY carries the control's id twice, in wParam and in the header, and both have to name
    // the same control.
    return SendMessageA(GetParent(view), WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
}

TEST_F(ListViewExports, CheckMarksFollowTheirItemsBeforeShowing) {
    NewDialog("Marks");
    Add("CHKLIST", "c");
    Items("c", {"a", "b", "c", "d"});
    // Each call replaces the marks of the one before: "4 2 2" gives "2,4" although 1, 3 and 4 were
    // marked. In "3 1 0 2" the 0 drops 3 and 1, so 2 alone stays; in "5 -7" the 5 is past the four
    // items and the -7 clears. The comma expression in the loop sets first and then reads.
    struct Case {
        const char* numbers;
        const char* state;
    };
    // In order: 1 .. n mark, 0 or below clears what came before, others are ignored.
    for (const Case& k :
         {Case{"3 1 0 2", "2"}, {"1 3 4", "1,3,4"}, {"4 2 2", "2,4"}, {"5 -7", ""}, {"9", ""}, {"", ""}, {"x 1", "1"}})
        EXPECT_EQ((dll.Int("SETCTRLSTATE", "c", k.numbers), State("c")), k.state) << k.numbers;
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "c", "1 3"), 1);
    // Inserting before a checked item keeps it checked; the new one is not.
    ASSERT_EQ(dll.Int("SETCTRLITEM", "c", "new", "1"), 1);
    // The marks were on 1 and 3; the new first item pushes both up by one.
    EXPECT_EQ(State("c"), "2,4");
    EXPECT_EQ(Item("c", ""), "a") << "the empty index names the first marked item";
    // Item 2 is the checked "a". Its mark goes with it, and the mark on 4 moves down to 3 with
    // "c".
    ASSERT_EQ(dll.Int("DELETECTRLITEM", "c", "2"), 1);
    EXPECT_EQ(State("c"), "3");
    EXPECT_EQ(AllItems("c"), "new|b|c|d");
    EXPECT_EQ(dll.Int("DELETECTRLITEM", "c", "5"), 0);
    // The empty index picks item 3, the one still marked. The text is stored whole, comma and
    // spaces included, since a check list has a single column.
    EXPECT_EQ(dll.Int("CHANGECTRLITEM", "c", "C, and more", ""), 1);
    EXPECT_EQ(Item("c", "3"), "C, and more");
    // The focused item is stored before showing, but only a shown dialog says so.
    EXPECT_EQ(dll.Int("SETCTRLFOCUSEDITEM", "c", "4"), 0);
    EXPECT_EQ(dll.Str("GETCTRLFOCUSEDITEM", "c"), "4");
    EXPECT_EQ(dll.Str("GETCTRLSORT", "c"), "no");
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "c", "view_order_of_2"), "2") << "unsorted: list order";
    // These properties count from 0, unlike the item numbers elsewhere. Four items have the
    // positions 0 to 3, so 4 names none and the answer is empty.
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "c", "index_of_4"), "");
    ASSERT_EQ(dll.Int("RESETCTRLITEM", "c"), 1);
    EXPECT_EQ(State("c"), "");
    EXPECT_EQ(Item("c", "-1"), "");

    // Only the first 1024 items can carry marks.
    Add("CHKLIST", "big");
    // An empty index appends, so the item with the text n is also number n.
    for (int i = 1; i <= 3000; ++i) ASSERT_EQ(dll.Int("SETCTRLITEM", "big", std::to_string(i), ""), 1);
    for (const Case& k : {Case{"2000", ""}, {"1024 1025 3000", "1024"}, {"1", "1"}})
        EXPECT_EQ((dll.Int("SETCTRLSTATE", "big", k.numbers), State("big")), k.state) << k.numbers;
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "big", "1024"), 1);
    // The new first item moves the marked 1024 to 1025, which can't hold a mark.
    ASSERT_EQ(dll.Int("SETCTRLITEM", "big", "0", "1"), 1);
    EXPECT_EQ(State("big"), "") << "a mark pushed past the limit is dropped";
}

TEST_F(ListViewExports, ListViewRowsCaptionsAndSortSettings) {
    NewDialog("Rows");
    // The text gives the column count, then the captions, parted by colons. A count alone, as for
    // "plain", makes a list without a header row.
    Add("LVIEW", "v", "3:Name:Size");
    Add("LVIEW", "plain", "2");
    EXPECT_EQ(Item("v", "-2"), "Name,Size") << "the third column has no caption";
    EXPECT_EQ(Item("plain", "-2"), "") << "no header row";
    // Index -2 stands for the header row, in reading as in changing.
    EXPECT_EQ(dll.Int("CHANGECTRLITEM", "plain", "A B", "-2"), 0) << "no captions to change";
    EXPECT_EQ(dll.Int("CHANGECTRLITEM", "v", "x", ""), 0) << "no rows";
    // A row's text is split into columns at spaces, and quotes keep "b c" together. The third row
    // goes in at 1, so the order is z, a, "b c".
    ASSERT_EQ(dll.Int("SETCTRLITEM", "v", "a 1 x extra", ""), 1);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "v", "\"b c\"", ""), 1);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "v", "z 9 q", "1"), 1);
    EXPECT_EQ(Item("v", "2"), "a,1,x") << "items past the column count are left out";
    EXPECT_EQ(Item("v", "-1"), "b c,,") << "missing columns are empty";
    EXPECT_EQ(Item("v", "1"), "z,9,q");
    // No index and no selection: the last row.
    ASSERT_EQ(dll.Int("CHANGECTRLITEM", "v", "c 3", ""), 1);
    EXPECT_EQ(Item("v", "3"), "c,3,");
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "v", "2"), 1);
    ASSERT_EQ(dll.Int("CHANGECTRLITEM", "v", "a 2 y", ""), 1);
    EXPECT_EQ(Item("v", "2"), "a,2,y") << "no index: the selected row";
    // Index 0 acts on the same row as the empty index, which the next line reads back. The change
    // replaces the whole row: columns the new text doesn't give become empty.
    EXPECT_EQ(dll.Int("CHANGECTRLITEM", "v", "x", "0"), 1);
    EXPECT_EQ(Item("v", ""), "x,,");
    ASSERT_EQ(dll.Int("CHANGECTRLITEM", "v", "N S T U", "-2"), 1);
    EXPECT_EQ(Item("v", "-2"), "N,S,T") << "as many captions as columns";
    struct Case {
        const char* sort;
        const char* answer;
    };
    // A missing column reads as 1 and a missing direction as "a", so "yes" gives "yes,1,a". The
    // direction "x" is taken as descending, though, and the upper-case "YES" doesn't count as yes.
    // With "no" the rest is dropped from the answer.
    for (const Case& k : {Case{"yes 2 d", "yes,2,d"},
                          {"yes", "yes,1,a"},
                          {"yes 3 a", "yes,3,a"},
                          {"no 2 d", "no"},
                          {"", "no"},
                          {"YES", "no"},
                          {"yes 1 x", "yes,1,d"}})
        EXPECT_EQ((dll.Int("SETCTRLSORT", "v", k.sort), dll.Str("GETCTRLSORT", "v")), k.answer) << k.sort;
    ASSERT_EQ(dll.Int("SETCTRLSTRING", "v", "kept"), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "v"), "kept");
}

TEST_F(ListViewExports, AShownCheckListShowsAndReadsItsMarks) {
    NewDialog("Shown check list");
    // The button takes the first focus, so that the list's focus rule waits.
    Add("BUTTON", "b", "button");
    Add("CHKLIST", "c");
    Items("c", {"a", "b", "c"});
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "c", "1 3"), 1);
    ASSERT_EQ(dll.Int("SETCTRLFOCUSEDITEM", "c", "3"), 0);
    Add("CHKLIST", "s");
    Items("s", {"b", "a", "c"});
    ASSERT_EQ(dll.Int("SETCTRLSORT", "s", "yes"), 1);
    HWND frame = Show("Shown check list");
    ASSERT_NE(frame, nullptr);
    HWND view = FindDescendant(frame, nullptr, "SysListView32");
    ASSERT_NE(view, nullptr);
    // The search goes on after the first list among its siblings, so it finds the window of "s",
    // which was added after "c".
    HWND sortedView = FindWindowExA(GetParent(view), view, "SysListView32", nullptr);
    ASSERT_NE(sortedView, nullptr);
    EXPECT_TRUE(SendMessageA(view, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_CHECKBOXES);
    EXPECT_EQ(WindowRows(view, 1), "a|b|c");
    EXPECT_EQ(Checked(view), "1,3");
    // The window counts from 0, so 2 is the item that the exports call 3.
    EXPECT_EQ(SendMessageA(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 2);
    EXPECT_EQ(dll.Str("GETCTRLFOCUSEDITEM", "c"), "3");
    EXPECT_EQ(WindowRows(sortedView, 1), "a|b|c");
    // index_of_N goes from a position in the window to a place in the list, view_order_of_N the
    // other way, both from 0. The list is b, a, c and the window a, b, c: the first row shown is
    // list place 1, and list place 0 is shown at 1.
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "s", "index_of_0"), "1");
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "s", "view_order_of_0"), "1");
    EXPECT_EQ(dll.Int("SETCTRLSORT", "s", "no"), 0) << "refused while shown";

    // What the user checks is read back; setters keep it.
    SetWindowState(view, 1, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    EXPECT_EQ(State("c"), "1,2,3");
    SetWindowState(view, 0, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
    // An unrelated setter must not write older marks over what the user has just changed: the
    // unchecked first row has to stay unchecked.
    ASSERT_EQ(dll.Int("SETCTRLFONT", "c", "b #ff0000"), 1);
    EXPECT_EQ(SendMessageA(view, LVM_GETTEXTCOLOR, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(Checked(view), "2,3");
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "c", "3 1 0 2"), 1);
    EXPECT_EQ(Checked(view), "2");
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "c", "1"), 1);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "c", "first", "1"), 1);
    EXPECT_EQ(WindowRows(view, 1), "first|a|b|c");
    EXPECT_EQ(Checked(view), "2");
    EXPECT_EQ(State("c"), "2");
    // Item 3 is "b" here, because "first" pushed it up from 2. Deleting item 1 then brings "a" and
    // its mark back to 1.
    ASSERT_EQ(dll.Int("CHANGECTRLITEM", "c", "B", "3"), 1);
    ASSERT_EQ(dll.Int("DELETECTRLITEM", "c", "1"), 1);
    EXPECT_EQ(WindowRows(view, 1), "a|B|c");
    EXPECT_EQ(State("c"), "1");
    ASSERT_EQ(dll.Int("SETCTRLFOCUSEDITEM", "c", "2"), 1);
    EXPECT_EQ(SendMessageA(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 1);
    // A sorted check list places new and changed items by their texts.
    ASSERT_EQ(dll.Int("SETCTRLITEM", "s", "0", ""), 1);
    ASSERT_EQ(dll.Int("CHANGECTRLITEM", "s", "d", "2"), 1);
    EXPECT_EQ(WindowRows(sortedView, 1), "0|b|c|d");
    // The list is now b, d, c, 0 and the window 0, b, c, d. List place 3 is "0", shown at 0, and
    // the row shown at 3 is "d", from list place 1.
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "s", "view_order_of_3"), "0");
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "s", "index_of_3"), "1");
    ASSERT_EQ(dll.Int("RESETCTRLITEM", "s"), 1);
    EXPECT_EQ(SendMessageA(sortedView, LVM_GETITEMCOUNT, 0, 0), 0);
    // The page spares the window a notice per deleted row, and that answer
    // is not left over for the next notice (a tab would take it for "stay").
    EXPECT_EQ(SendNotice(sortedView, LVN_DELETEALLITEMS), TRUE);
    EXPECT_EQ(SendNotice(sortedView, NM_CLICK), 0);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "s", "again", ""), 1);
    EXPECT_EQ(WindowRows(sortedView, 1), "again");

    // The column fits a long item once a run of changes is over.
    const char* wide = "a rather long item that needs a wider column than the others";
    ASSERT_EQ(dll.Int("SETCTRLITEM", "c", wide, ""), 1);
    auto need = SendMessageA(view, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(wide));
    LRESULT width = 0;
    // The width is set some time after the call that added the item has returned, so it is polled
    // for up to 2 s (40 times 50 ms).
    for (int i = 0; i < 40 && (width = SendMessageA(view, LVM_GETCOLUMNWIDTH, 0, 0)) < need; ++i) Sleep(50);
    EXPECT_GE(width, need);
    ASSERT_EQ(dll.Int("DELETECTRLITEM", "c", "-1"), 1);

    // The long item is gone, so the rows are a, B, c with "a" checked. Checking the row at 2 adds
    // item 3.
    SetWindowState(view, 2, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    ASSERT_EQ(End(), 1);
    EXPECT_EQ(State("c"), "1,3") << "read back at the end";
    EXPECT_EQ(dll.Str("GETCTRLFOCUSEDITEM", "c"), "2");
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "s", "view_order_of_0"), "0");
    // Shown again, the window shows what was read back.
    frame = Show("Shown check list");
    ASSERT_NE(frame, nullptr);
    view = FindDescendant(frame, nullptr, "SysListView32");
    EXPECT_EQ(Checked(view), "1,3");
    // Taking the focus puts the focus rectangle on the first checked item.
    ASSERT_EQ(dll.Int("SETFOCUSEDCTRL", "c"), 1);
    // The focused item was 2 when the dialog ended, so a 1 here shows that taking the focus moved
    // it.
    EXPECT_EQ(Eventually("GETCTRLFOCUSEDITEM", "1", "c"), "1");
    ASSERT_EQ(End(), 1);
}

TEST_F(ListViewExports, AShownListViewSortsSelectsAndReports) {
    NewDialog("Shown list view");
    Add("BUTTON", "b", "button");
    Add("LVIEW", "v", "3:Name:Size");
    for (const char* row : {"b 2 x", "a 3 y", "c 1 z"}) ASSERT_EQ(dll.Int("SETCTRLITEM", "v", row, ""), 1);
    ASSERT_EQ(dll.Int("SETCTRLSORT", "v", "yes 2 d"), 1);
    // State numbers mean places in the list, not in the window. Row 1 is "b 2 x", which the
    // descending sort shows second.
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "v", "1"), 1);
    // The first code is for a double click and the second for a change of selection. The third
    // serves both the end of a label edit and a click on the first header; each further header
    // takes the next code, so column index 1 gives 13.
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "v", "10 11 12 13 14 15"), 1);
    HWND frame = Show("Shown list view");
    ASSERT_NE(frame, nullptr);
    HWND view = FindDescendant(frame, nullptr, "SysListView32");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(SendMessageA(view, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);
    EXPECT_EQ(WindowRows(view, 3), "a,3,y|b,2,x|c,1,z") << "by the second column, descending";
    EXPECT_EQ(Caption(view, 0), "Name");
    // The arrow is put into the window's caption alone. The caption read through the export,
    // further down, comes back without it.
    EXPECT_EQ(Caption(view, 1), "▼Size");
    EXPECT_EQ(Caption(view, 2), "");
    EXPECT_EQ(Selected(view), "2");
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "v", "view_order_of_0"), "1");
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "v", "index_of_0"), "1");
    EXPECT_EQ(dll.Int("SETCTRLSORT", "v", "no"), 0) << "refused while shown";

    // Rows added or changed while shown are sorted in.
    ASSERT_EQ(dll.Int("SETCTRLITEM", "v", "d 4 w", "1"), 1);
    EXPECT_EQ(WindowRows(view, 3), "d,4,w|a,3,y|b,2,x|c,1,z");
    EXPECT_EQ(State("v"), "2") << "the selected row moved to number 2";
    // The empty index means the selected row, "b 2 x". Its new 0 in the sort column sends it to
    // the end.
    ASSERT_EQ(dll.Int("CHANGECTRLITEM", "v", "b 0 x", ""), 1);
    EXPECT_EQ(WindowRows(view, 3), "d,4,w|a,3,y|c,1,z|b,0,x");
    ASSERT_EQ(dll.Int("CHANGECTRLITEM", "v", "Name Size Kind", "-2"), 1);
    EXPECT_EQ(Caption(view, 1), "▼Size");
    EXPECT_EQ(Caption(view, 2), "Kind");
    EXPECT_EQ(Item("v", "-2"), "Name,Size,Kind");
    // The list order is d, b, a, c, so 1 and 3 are "d" and "a", which the window shows in its
    // first two rows.
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "v", "1 3"), 1);
    EXPECT_EQ(Selected(view), "1,2");
    EXPECT_EQ(Wait(200), "") << "the control's own changes are not reported";

    // The user's notices: row state changes, header clicks up to column 30.
    struct Case {
        UINT code;
        int column;
        UINT changed, oldState, newState;
        const char* reported;
    };
    for (const Case& k : {Case{NM_DBLCLK, 0, 0, 0, 0, "10"},
                          {LVN_ITEMCHANGED, 0, LVIF_STATE, 0, LVIS_SELECTED, "11"},
                          {LVN_ITEMCHANGED, 0, LVIF_TEXT, 0, 0, ""},
                          {LVN_ENDLABELEDITA, 0, 0, 0, 0, "12"},
                          {LVN_COLUMNCLICK, 1, 0, 0, 0, "13"},
                          {LVN_COLUMNCLICK, 3, 0, 0, 0, "15"},
                          {NM_CLICK, 0, 0, 0, 0, ""}}) {
        SendNotice(view, k.code, k.column, k.changed, k.oldState, k.newState);
        EXPECT_EQ(Wait(200), k.reported) << k.code << " " << k.column;
    }
    // Of the two header clicks, the one on index 1 turned the direction. Index 3 lies past the
    // three columns: it was reported as 15 but left the sort alone.
    EXPECT_EQ(dll.Str("GETCTRLSORT", "v"), "yes,2,a") << "a click on the sort column turns the direction";
    EXPECT_EQ(WindowRows(view, 3), "b,0,x|c,1,z|a,3,y|d,4,w");
    EXPECT_EQ(Caption(view, 1), "▲Size");
    // A click on another column starts ascending there, and the arrow moves along with it.
    SendNotice(view, LVN_COLUMNCLICK, 0);
    EXPECT_EQ(Wait(200), "12");
    EXPECT_EQ(dll.Str("GETCTRLSORT", "v"), "yes,1,a");
    EXPECT_EQ(Caption(view, 0), "▲Name");
    EXPECT_EQ(Caption(view, 1), "Size");
    EXPECT_EQ(WindowRows(view, 1), "a|b|c|d");

    // Position 2 in the window is now "c", number 4 in the list. "d" and "a" (1 and 3) have stayed
    // selected through both re-sorts.
    SetWindowState(view, 2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(State("v"), "1,3,4");
    ASSERT_EQ(End(), 1);
    EXPECT_EQ(State("v"), "1,3,4");
    EXPECT_EQ(dll.Str("GETCTRLSORT", "v"), "yes,1,a");
    // Sorting orders the window and leaves the list as it was: "d" is still row 1, although it was
    // shown last.
    EXPECT_EQ(Item("v", "1"), "d,4,w");
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "v", "index_of_0"), "2") << "a is row 3, shown first";
}

TEST_F(ListViewExports, HeaderClicksPastTheNotificationTableReportNothing) {
    NewDialog("Wide");
    std::string columns = "32";
    for (int c = 1; c <= 32; ++c) columns += ":c" + std::to_string(c);
    Add("LVIEW", "v", columns.c_str());
    std::string codes;
    // The codes run from 100 to 131, one for each of the 32 places in the table.
    for (int i = 0; i < 32; ++i) codes += std::to_string(100 + i) + " ";
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "v", codes.c_str()), 1);
    HWND frame = Show("Wide");
    ASSERT_NE(frame, nullptr);
    HWND view = FindDescendant(frame, nullptr, "SysListView32");
    EXPECT_EQ(Caption(view, 31), "c32");
    for (int column : {0, 29, 30, 31}) {
        SendNotice(view, LVN_COLUMNCLICK, column);
        // Two codes come before those of the headers, so column index c reports 102 + c. Index 29
        // takes the last code, 131; 30 and 31 find none and stay silent.
        EXPECT_EQ(Wait(200), column <= 29 ? std::to_string(102 + column) : "") << "column " << column + 1;
    }
    ASSERT_EQ(End(), 1);
}

TEST_F(ListViewExports, ManyRowsCarryMarksOnlyAmongTheFirstThousand) {
    NewDialog("Many");
    Add("LVIEW", "v", "2:A:B");
    for (int i = 1; i <= 1500; ++i) ASSERT_EQ(dll.Int("SETCTRLITEM", "v", (std::to_string(i) + " x").c_str(), ""), 1);
    // Row 1200 exists but lies past the 1024 that can carry marks, so the window opens with row
    // 1000 alone selected.
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "v", "1000 1200"), 1);
    HWND frame = Show("Many");
    ASSERT_NE(frame, nullptr);
    HWND view = FindDescendant(frame, nullptr, "SysListView32");
    EXPECT_EQ(Selected(view), "1000");
    // The window itself accepts a selection on any row. The limit applies when the marks are read
    // back, both while shown and at the end.
    SetWindowState(view, 1300, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(State("v"), "1000") << "row 1301 cannot carry a mark";
    ASSERT_EQ(End(), 1);
    EXPECT_EQ(State("v"), "1000");
}

}  // namespace
