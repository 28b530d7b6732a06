// Check lists and list views driven by real clicks (xdotool): header clicks
// sort, check boxes toggle, rows select; all read back while shown and after
// the end.  One screenshot of both on a coloured page.
#include "control_windows.h"
#include "dialog_session.h"
// windows.h (through the session) first: commctrl.h needs its types.
#include <commctrl.h>

#include <cstdio>
#include <string>

namespace {

// The cells of one column from the top row down, in the order the window shows them and joined by
// "|".
std::string WindowColumn(HWND view, int column) { return ListViewCells(view, column, 1); }

RECT RowRect(HWND view, int at, int part) {
    RECT r = {};
    // LVM_GETITEMRECT reads the wanted part, an LVIR_ value, from the rectangle's left member
    // before it fills the rectangle.
    r.left = part;
    SendMessageA(view, LVM_GETITEMRECT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&r));
    return r;
}

// A point on a row's check box, found by asking the window what is where.
POINT CheckBoxOf(HWND view, int at) {
    RECT r = RowRect(view, at, LVIR_BOUNDS);
    int y = (r.top + r.bottom) / 2;
    // The scan tries the first 40 pixels of the row at mid-height and keeps the first and last hit
    // on the state icon, which is the check box. Hits from 4 to 16 would give 10, the middle.
    // Without a hit x stays -1, which a caller can test for.
    int first = -1, last = -1;
    for (int x = r.left; x < r.left + 40; ++x) {
        LVHITTESTINFO hit = {};
        hit.pt = {x, y};
        SendMessageA(view, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if (hit.iItem == at && (hit.flags & LVHT_ONITEMSTATEICON)) {
            if (first < 0) first = x;
            last = x;
        }
    }
    return {first < 0 ? -1 : (first + last) / 2, y};
}

// Adds a wait that tolerates other codes, since one real click can report several things in an
// order the tests do not depend on.
class ListViewInput : public DialogSession {
protected:
    // Takes notifications until the expected one (true) or a quiet second.
    bool Reported(const std::string& code) {
        // At most ten codes are taken, so a steady stream of others cannot hold the test up for
        // good.
        for (int i = 0; i < 10; ++i) {
            std::string got = Wait(1000);
            if (got == code) return true;
            if (got.empty()) return false;
        }
        return false;
    }
};

TEST_F(ListViewInput, ClickingAHeaderSortsAndClickingAgainReverses) {
    NewDialog("Sort by click", 50);
    Add("LVIEW", "v", "2:Name:Size");
    ASSERT_EQ(dll.Int("SETCTRLHEIGHT", "v", 6), 1);
    for (const char* row : {"b 2", "a 3", "c 1"}) ASSERT_EQ(dll.Int("SETCTRLITEM", "v", row, ""), 1);
    // Column 2, descending: sizes 3, 2, 1 give a, b, c. The setter takes blanks between the parts,
    // the getter answers with commas.
    ASSERT_EQ(dll.Int("SETCTRLSORT", "v", "yes 2 d"), 1);
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "v", "70 71 72 73"), 1);
    HWND frame = Show("Sort by click");
    ASSERT_NE(frame, nullptr);
    HWND view = FindDescendant(frame, nullptr, "SysListView32");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(WindowColumn(view, 0), "a|b|c");
    // The header is a window of its own with its own client coordinates, so the click has to go to
    // it and not to the view. Its item 1, counted from 0, is Size.
    HWND header = reinterpret_cast<HWND>(SendMessageA(view, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    RECT size = {};
    ASSERT_TRUE(SendMessageA(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&size)));
    struct Step {
        const char* sort;
        const char* names;
    };
    // The sort column clicked turns the direction each time.
    for (const Step& s : {Step{"yes,2,a", "c|b|a"}, {"yes,2,d", "a|b|c"}}) {
        // The pause keeps each click from joining the one before it into a double click.
        PointAtAndDo(header, (size.left + size.right) / 2, (size.top + size.bottom) / 2, "sleep 0.6 click 1");
        EXPECT_TRUE(Reported("73")) << s.sort;
        EXPECT_EQ(Eventually("GETCTRLSORT", s.sort, "v"), s.sort);
        // Ascending by size gives c (1), b (2), a (3); the second click turns it back.
        EXPECT_EQ(WindowColumn(view, 0), s.names);
    }
    // A click on a row selects it: b is row 1.
    RECT row = RowRect(view, 1, LVIR_LABEL);
    PointAtAndDo(view, (row.left + row.right) / 2, (row.top + row.bottom) / 2, "sleep 0.6 click 1");
    EXPECT_TRUE(Reported("71"));
    // The state counts in the order of entry, not by window row: b sits on window row 1 counted
    // from 0, and it is item 1 because it was entered first.
    EXPECT_EQ(Eventually("GETCTRLSTATE", "1", "v"), "1");
    ASSERT_EQ(End(), 1);
    EXPECT_EQ(State("v"), "1");
    EXPECT_EQ(dll.Str("GETCTRLSORT", "v"), "yes,2,d");
}

TEST_F(ListViewInput, ClickingACheckBoxTogglesItsMark) {
    NewDialog("Check by click", 40);
    Add("CHKLIST", "c");
    Items("c", {"one", "two", "three"});
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "c", "80 81"), 1);
    HWND frame = Show("Check by click");
    ASSERT_NE(frame, nullptr);
    HWND view = FindDescendant(frame, nullptr, "SysListView32");
    ASSERT_NE(view, nullptr);
    // Row 1 counted from 0 is "two", item 2. The state of a check list names the items that are
    // ticked.
    POINT box = CheckBoxOf(view, 1);
    ASSERT_GE(box.x, 0) << "the row has a check box";
    PointAtAndDo(view, box.x, box.y, "click 1");
    EXPECT_EQ(Eventually("GETCTRLSTATE", "2", "c"), "2");
    PointAtAndDo(view, box.x, box.y, "sleep 0.6 click 1");
    // With nothing ticked the state is empty, not "0" as for a list without a selection.
    EXPECT_EQ(Eventually("GETCTRLSTATE", "", "c"), "");
    box = CheckBoxOf(view, 2);
    PointAtAndDo(view, box.x, box.y, "sleep 0.6 click 1");
    EXPECT_EQ(Eventually("GETCTRLSTATE", "3", "c"), "3");
    // Drops what the check box clicks reported, so that the 81 awaited next comes from the click
    // on the text.
    while (!Wait(300).empty()) {
    }
    // Clicks on a text: a click, then a double click.
    RECT text = RowRect(view, 0, LVIR_LABEL);
    PointAtAndDo(view, (text.left + text.right) / 2, (text.top + text.bottom) / 2, "sleep 0.6 click 1");
    EXPECT_TRUE(Reported("81"));
    PointAtAndDo(view, (text.left + text.right) / 2, (text.top + text.bottom) / 2,
                 "sleep 0.6 click --repeat 2 --delay 80 1");
    // Reported passes over an 81 from the first of the two clicks.
    EXPECT_TRUE(Reported("80"));
    ASSERT_EQ(End(), 1);
    // Clicks on the text left the marks alone: only "three" is still ticked.
    EXPECT_EQ(State("c"), "3");
}

TEST_F(ListViewInput, BothOnAColouredPage) {
    NewDialog("List views", 60);
    ASSERT_EQ(dll.Int("SETDLGEXPROPERTY", "root", "bgcolor", "#cce0ff"), 1);
    Add("TEXT", "t", "ファイル");
    Add("LVIEW", "v", "3:名前:サイズ:種類");
    ASSERT_EQ(dll.Int("SETCTRLHEIGHT", "v", 6), 1);
    for (const char* row : {"readme.txt 12 テキスト", "写真.jpg 2048 画像", "notes.md 3 テキスト", "表.csv 640 表"})
        ASSERT_EQ(dll.Int("SETCTRLITEM", "v", row, ""), 1);
    ASSERT_EQ(dll.Int("SETCTRLSORT", "v", "yes 1 a"), 1);
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "v", "2"), 1);
    Add("CHKLIST", "c");
    Items("c", {"バックアップ", "圧縮する", "上書きしない"});
    // Several marks are set with blanks between them and read back with commas.
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "c", "1 3"), 1);
    ASSERT_EQ(dll.Int("SETCTRLFONT", "c", "b #0000c0"), 1);
    Add("OKCANCEL", "");
    HWND frame = Show("List views");
    ASSERT_NE(frame, nullptr);
    HWND view = FindDescendant(frame, nullptr, "SysListView32");
    ASSERT_NE(view, nullptr);
    // Sorted by name, with the Latin names ahead of the Japanese ones. State 2 is still 写真.jpg,
    // entered second though shown third.
    EXPECT_EQ(WindowColumn(view, 0), "notes.md|readme.txt|写真.jpg|表.csv");
    std::string shot = ProgramDirectory() + "\\..\\artifacts\\list-views.png";
    // Removes a picture from an earlier run, which would otherwise satisfy the checks below even
    // if this capture failed.
    DeleteFileA(shot.c_str());
    RECT r = {};
    GetWindowRect(frame, &r);
    char crop[64];
    // The crop is written as width x height + left + top: a frame from (100, 50) to (500, 350)
    // gives 400x300+100+50.
    std::snprintf(crop, sizeof crop, "%ldx%ld+%ld+%ld", r.right - r.left, r.bottom - r.top, r.left, r.top);
    // The pause gives the dialog time to paint. The whole screen is captured and cut to the frame,
    // under the Linux path of the same file that shot names the Windows way.
    ASSERT_EQ(RunUnix("sleep 0.5 && mkdir -p " + BuildPath("artifacts") + " && import -window root -crop " + crop +
                      " " + BuildPath("artifacts/list-views.png")),
              0);
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ASSERT_TRUE(GetFileAttributesExA(shot.c_str(), GetFileExInfoStandard, &data));
    // A lower bound on the size tells a picture with content from an empty or broken file; what it
    // shows is not compared.
    EXPECT_GT(data.nFileSizeLow, 2000u);
    ASSERT_EQ(End(), 1);
    EXPECT_EQ(State("c"), "1,3");
    EXPECT_EQ(State("v"), "2");
}

}  // namespace
