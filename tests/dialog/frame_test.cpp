// FRAME, GROUP and TAB hosting pages, through the exports and real windows.
#include "dialog_session.h"
// windows.h (through the session) first: commctrl.h needs its types.
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using FrameExports = DialogSession;

// A null handle counts as not visible, so a search result can be passed straight in.
// IsWindowVisible also looks at the parents: a control on a hidden page is not visible though its
// own style is unchanged.
bool Visible(HWND w) { return w && IsWindowVisible(w); }

// In screen coordinates, so rectangles of windows with different parents can be compared. The
// result stays all zero if GetWindowRect fails.
RECT ScreenRect(HWND w) {
    RECT r = {};
    GetWindowRect(w, &r);
    return r;
}

// Shared edges count as inside: (110, 120, 200, 150) lies inside (100, 100, 200, 300).
bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A dialog with a tab of two pages: "p1" with an edit and a list, "p2" with a
// check box; a frame on the root page shows "f1" or "f2".
class TabbedDialog : public DialogSession {
protected:
    // The order matters: a control goes to the page that is current, and NEWDLGPAGE makes its new
    // page the current one. The hosts are given their page names before those pages exist. A tab
    // item is the page name followed by the caption, a frame item the page name alone.
    void Build(const char* title) {
        NewDialog(title, 50);
        Add("TAB", "tabs");
        ASSERT_EQ(dll.Int("SETCTRLITEM", "tabs", "p1 First", ""), 1);
        ASSERT_EQ(dll.Int("SETCTRLITEM", "tabs", "p2 Second", ""), 1);
        ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "tabs", "30"), 1);
        Add("FRAME", "frame");
        ASSERT_EQ(dll.Int("SETCTRLITEM", "frame", "f1", ""), 1);
        ASSERT_EQ(dll.Int("SETCTRLITEM", "frame", "f2", ""), 2) << "a frame answers the new number";
        Add("OKCANCEL", "");
        ASSERT_GT(dll.Int("NEWDLGPAGE", "p1", 40), 0);
        Add("EDIT", "name", "on p1");
        Add("LIST", "list");
        Items("list", {"x", "y"});
        ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "list", "31 32"), 1);
        ASSERT_GT(dll.Int("NEWDLGPAGE", "p2", 40), 0);
        Add("CHECK", "check", "on p2");
        ASSERT_GT(dll.Int("NEWDLGPAGE", "f1", 40), 0);
        Add("TEXT", "t1", "frame one");
        ASSERT_GT(dll.Int("NEWDLGPAGE", "f2", 40), 0);
        Add("TEXT", "t2", "frame two");
        // Without this the last page made, f2, would stay the current one.
        ASSERT_EQ(dll.Int("SETCURDLGPAGE", "root"), 1);
    }
};

// One dialog is carried through all the sections below, and each starts from the state the one
// before left: which tab is in front, which texts were changed, what is disabled.
TEST_F(TabbedDialog, PagesSitInsideTheirHostsAndSwitchWithTheState) {
    Build("Tabs");
    HWND frame = Show("Tabs");
    ASSERT_NE(frame, nullptr);
    HWND tab = FindDescendant(frame, nullptr, "SysTabControl32");
    HWND edit = FindDescendant(frame, "on p1");
    HWND check = FindDescendant(frame, "on p2");
    HWND one = FindDescendant(frame, "frame one");
    HWND two = FindDescendant(frame, "frame two");
    // Every handle is checked first because Visible() is false for a null one, and a missing
    // window would pass as a hidden one. The controls of the pages not in front must already exist
    // here.
    ASSERT_TRUE(tab && edit && check && one && two);
    EXPECT_TRUE(Visible(edit));
    EXPECT_FALSE(Visible(check));
    EXPECT_TRUE(Visible(one));
    EXPECT_FALSE(Visible(two));
    RECT tabRect = ScreenRect(tab);
    EXPECT_TRUE(Inside(ScreenRect(edit), tabRect)) << "page laid out inside the tab";
    EXPECT_TRUE(Inside(ScreenRect(FindDescendant(frame, nullptr, "ListBox")), tabRect));
    EXPECT_FALSE(Inside(ScreenRect(one), tabRect)) << "the frame's page is below the tab";
    EXPECT_EQ(State("tabs"), "1");
    EXPECT_EQ(State("frame"), "1");
    EXPECT_EQ(dll.Str("GETFOCUSEDCTRL"), "name") << "the focus passes through the tab into its first page";

    // The macro switches: no notification.
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "tabs", "2"), 1);
    EXPECT_FALSE(Visible(edit));
    EXPECT_TRUE(Visible(check));
    EXPECT_TRUE(Inside(ScreenRect(check), tabRect));
    // The tab control counts from 0 and the macro from 1, so state 2 is index 1.
    EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 1);
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "frame", "2"), 1);
    EXPECT_FALSE(Visible(one));
    EXPECT_TRUE(Visible(two));
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "frame", "7"), 1) << "out of range: the first page";
    EXPECT_TRUE(Visible(one));
    // Build() gave the tab notification 30, so a report of the macro's own switch would turn up
    // here.
    EXPECT_EQ(Wait(200), "");

    // Items are fixed while shown; tab captions may change.
    EXPECT_EQ(dll.Int("SETCTRLITEM", "frame", "f3", ""), 0);
    EXPECT_EQ(dll.Int("SETCTRLITEM", "tabs", "p3 Third", ""), 0);
    EXPECT_EQ(dll.Int("DELETECTRLITEM", "tabs", "1"), 0);
    ASSERT_EQ(dll.Int("CHANGECTRLITEM", "tabs", "Erste Seite", "1"), 1);
    char caption[32] = "";
    TCITEMA item = {};
    // The mask names the field wanted, and the caller supplies the buffer and its size. Index 0 in
    // the message below is the macro's item 1.
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = sizeof caption;
    SendMessageA(tab, TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(caption, "Erste Seite");
    EXPECT_EQ(Item("tabs", "1"), "Erste Seite");
    EXPECT_EQ(Item("frame", "2"), "f2");

    // Controls on hosted pages are found by name and report like any other.
    ASSERT_EQ(dll.Int("SETCTRLSTRING", "name", "changed"), 1);
    char text[32] = "";
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "changed");
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "tabs", "1"), 1);
    HWND list = FindDescendant(frame, nullptr, "ListBox");
    // LB_SETCURSEL does not notify the parent, so the WM_COMMAND a user's click would cause is
    // sent by hand, with the control id in the low word and LBN_SELCHANGE in the high word. Index
    // 1 is "y", the macro's state 2.
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(Wait(), "32");
    EXPECT_EQ(State("list"), "2");

    // Disabling the tab disables its page; a control the macro disabled stays so.
    ASSERT_EQ(dll.Int("ENABLECTRL", 0, "list"), 1);
    ASSERT_EQ(dll.Int("ENABLECTRL", 0, "tabs"), 1);
    // IsWindowEnabled looks only at the window's own style, not at its parents. The edit itself
    // has to be disabled; disabling just the page around it would not satisfy this.
    EXPECT_FALSE(IsWindowEnabled(edit));
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "tabs", "2"), 1);
    EXPECT_TRUE(Visible(check));
    EXPECT_FALSE(IsWindowEnabled(check)) << "a page shown by a disabled tab is disabled";
    // Back to p1 before the tab is enabled, because the edit and the list checked next are on it.
    // This is also the state read after End().
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "tabs", "1"), 1);
    ASSERT_EQ(dll.Int("ENABLECTRL", 1, "tabs"), 1);
    EXPECT_TRUE(IsWindowEnabled(edit));
    EXPECT_FALSE(IsWindowEnabled(list));
    ASSERT_EQ(End(), 1);
    // The windows are no longer used from here on; state and text must still be answered by the
    // exports.
    EXPECT_EQ(State("tabs"), "1");
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "name"), "changed");
    EXPECT_EQ(dll.Int("SETCTRLITEM", "tabs", "p3 Third", ""), 1) << "accepted once ended";
}

TEST_F(FrameExports, GroupsGrowToTheirPagesAndEmptyHostsShowNothing) {
    NewDialog("Groups", 40);
    Add("GROUP", "g", "Options");
    ASSERT_EQ(dll.Int("SETCTRLITEM", "g", "inner", ""), 1);
    // A height of 2 is asked for, while the hosted page stacks four check boxes. The last one, c4,
    // shows whether the group was enlarged to hold them.
    ASSERT_EQ(dll.Int("SETCTRLHEIGHT", "g", 2), 1);
    Add("FRAME", "empty");
    Add("TAB", "notabs");
    Add("BUTTON", "after", "After");
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "after", "5"), 1);
    ASSERT_GT(dll.Int("NEWDLGPAGE", "inner", 30), 0);
    for (const char* name : {"c1", "c2", "c3", "c4"}) Add("CHECK", name, name);
    ASSERT_EQ(dll.Int("SETCURDLGPAGE", "root"), 1);
    HWND frame = Show("Groups");
    ASSERT_NE(frame, nullptr);
    HWND group = FindDescendant(frame, "Options");
    HWND last = FindDescendant(frame, "c4");
    ASSERT_TRUE(group && last);
    EXPECT_TRUE(Visible(last));
    EXPECT_TRUE(Inside(ScreenRect(last), ScreenRect(group))) << "the group grew to its page";
    // Empty hosts do not close the dialog: the button still reports.
    HWND after = FindDescendant(frame, "After");
    // BM_CLICK makes the button act as if pressed and released, without the real pointer, and
    // SendMessage returns once that is handled.
    SendMessageA(after, BM_CLICK, 0, 0);
    EXPECT_EQ(Wait(), "5");
    EXPECT_EQ(State("empty"), "1");
    EXPECT_EQ(dll.Int("SETCTRLFOCUSEDITEM", "g", "1"), 0);
    EXPECT_EQ(dll.Int("SETCTRLSORT", "g", "yes"), 0);
    // The dialog is left open here; TearDown() ends it.
    ASSERT_EQ(dll.Int("ENABLECTRL", 0, "g"), 1);
    EXPECT_FALSE(IsWindowEnabled(last));
}

// Pages that host themselves, each other, a page hosted twice and a chain
// deeper than any dialog: shown without hanging, recursing or crashing.
TEST_F(FrameExports, PagesHostingThemselvesOrEachOtherAreShownOnce) {
    NewDialog("Cycles", 40);
    Add("FRAME", "self");
    ASSERT_EQ(dll.Int("SETCTRLITEM", "self", "root", ""), 1);
    Add("GROUP", "ab", "ab");
    ASSERT_EQ(dll.Int("SETCTRLITEM", "ab", "a", ""), 1);
    Add("GROUP", "again", "again");
    ASSERT_EQ(dll.Int("SETCTRLITEM", "again", "a", ""), 1);
    Add("FRAME", "chain");
    ASSERT_EQ(dll.Int("SETCTRLITEM", "chain", "c0", ""), 1);
    Add("BUTTON", "b", "Still here");
    ASSERT_GT(dll.Int("NEWDLGPAGE", "a", 30), 0);
    Add("GROUP", "ba", "ba");
    ASSERT_EQ(dll.Int("SETCTRLITEM", "ba", "b", ""), 1);
    ASSERT_GT(dll.Int("NEWDLGPAGE", "b", 30), 0);
    Add("GROUP", "back", "back");
    ASSERT_EQ(dll.Int("SETCTRLITEM", "back", "a", ""), 1);
    Add("TEXT", "deep", "in b");
    constexpr int kChain = 200;
    // Page c0 gets a frame fc0 that hosts c1 and a text reading "c0", page c1 a frame that hosts
    // c2, and so on up to c199. The text shows whether the page it is on was made.
    for (int i = 0; i < kChain; ++i) {
        std::string page = "c" + std::to_string(i);
        ASSERT_GT(dll.Int("NEWDLGPAGE", page.c_str(), 30), 0);
        Add("FRAME", ("f" + page).c_str());
        ASSERT_EQ(dll.Int("SETCTRLITEM", "", ("c" + std::to_string(i + 1)).c_str(), ""), 1);
        Add("TEXT", ("t" + page).c_str(), page.c_str());
    }
    ASSERT_EQ(dll.Int("SETCURDLGPAGE", "root"), 1);
    HWND frame = Show("Cycles");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(Visible(FindDescendant(frame, "Still here")));
    EXPECT_TRUE(Visible(FindDescendant(frame, "in b")));
    EXPECT_TRUE(Visible(FindDescendant(frame, "c0")));
    EXPECT_EQ(FindDescendant(frame, "c199"), nullptr) << "too deep to be made";
    // Following the hosts from "self" leads back to the root page, and from "ab" through b back to
    // a. These calls have to return in spite of that.
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "self", "1"), 1);
    ASSERT_EQ(dll.Int("ENABLECTRL", 0, "ab"), 1);
    ASSERT_EQ(dll.Int("ENABLECTRL", 1, "ab"), 1);
    ASSERT_EQ(dll.Int("SETFOCUSEDCTRL", "self"), 1);
    EXPECT_EQ(State("deep"), "");
    ASSERT_EQ(End(), 1);
}

}  // namespace

namespace {

struct Placed {
    HWND hwnd;
    RECT rect;
    std::string text;
    bool groupBox;
};

// The visible controls of page windows (not the pages, not windows inside
// controls such as a combo box's edit field).
BOOL CALLBACK CollectControl(HWND hwnd, LPARAM lParam) {
    char cls[64] = "", parentCls[64] = "", text[128] = "";
    GetClassNameA(hwnd, cls, sizeof cls);
    GetClassNameA(GetParent(hwnd), parentCls, sizeof parentCls);
    if (!IsWindowVisible(hwnd) || std::string(cls) == "#32770" || std::string(parentCls) != "#32770") return TRUE;
    GetWindowTextA(hwnd, text, sizeof text);
    // The button type is a number in the low style bits, not a set of flags, so it is masked out
    // and compared as a whole.
    bool group = std::string(cls) == "Button" && (GetWindowLongA(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
    Placed p = {hwnd, ScreenRect(hwnd), text, group};
    reinterpret_cast<std::vector<Placed>*>(lParam)->push_back(p);
    return TRUE;
}

}  // namespace

TEST_F(FrameExports, EveryTabPageIsLaidOutInsideTheTabAndPhotographed) {
    NewDialog("Every tab page", 44);
    Add("TAB", "tabs");
    ASSERT_EQ(dll.Int("SETCTRLITEM", "tabs", "choose Choose", ""), 1);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "tabs", "browse Browse", ""), 1);
    Add("OKCANCEL", "");
    ASSERT_GT(dll.Int("NEWDLGPAGE", "choose", 40), 0);
    Add("TEXT", "", "果物を選ぶ");
    Add("LIST", "fruit");
    ASSERT_EQ(dll.Int("SETCTRLHEIGHT", "fruit", 5), 1);
    Items("fruit", {"りんご", "バナナ", "さくらんぼ", "ぶどう"});
    Add("TEXT", "", "大きさ");
    Add("COMBO", "size");
    Items("size", {"小", "中", "大"});
    ASSERT_GT(dll.Int("NEWDLGPAGE", "browse", 40), 0);
    Add("RADIO", "pay", "支払い方法");
    Items("pay", {"現金", "カード"});
    Add("TREE", "where");
    ASSERT_EQ(dll.Int("SETCTRLHEIGHT", "where", 6), 1);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "where", "jp 日本", ""), 1);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "where", "tokyo 東京", "jp"), 1);
    ASSERT_EQ(dll.Int("SETCURDLGPAGE", "root"), 1);
    HWND frame = Show("Every tab page");
    ASSERT_NE(frame, nullptr);
    HWND tab = FindDescendant(frame, nullptr, "SysTabControl32");
    ASSERT_NE(tab, nullptr);
    RECT display = ScreenRect(tab);
    // With FALSE the message turns the tab's window rectangle into the area left for a page. It
    // works in the coordinates it is given, so screen coordinates come back and can be compared
    // with ScreenRect().
    SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        ASSERT_EQ(dll.Int("SETCTRLSTATE", "tabs", std::to_string(page).c_str()), 1);
        std::vector<Placed> controls;
        // Collected anew after each switch, since only the controls visible at that moment are
        // taken.
        EnumChildWindows(frame, CollectControl, reinterpret_cast<LPARAM>(&controls));
        int onPage = 0;
        for (size_t i = 0; i < controls.size(); ++i) {
            const Placed& c = controls[i];
            // The tab itself and the dialog's own two buttons are not part of a page.
            if (c.text == "OK" || c.hwnd == tab || GetDlgCtrlID(c.hwnd) == IDCANCEL || c.text == "ｷｬﾝｾﾙ") continue;
            ++onPage;
            EXPECT_TRUE(Inside(c.rect, display)) << c.text << " inside the tab's display area";
            // Only entries before c are compared, so a pair is met once: for i = 2, k is 0 and 1.
            for (size_t k = 0; k < i; ++k) {
                RECT both;
                // A radio group's box holds its buttons.
                if (c.groupBox || controls[k].groupBox) continue;
                // IntersectRect is true only for a common area: controls that merely touch, one
                // ending at x 100 and the next starting there, pass.
                EXPECT_FALSE(IntersectRect(&both, &c.rect, &controls[k].rect))
                    << c.text << " overlaps " << controls[k].text;
            }
        }
        // Without the count, a page whose controls were missing or hidden would pass the loop with
        // nothing checked.
        EXPECT_EQ(onPage, 4) << "page 1: two texts, a list, a combo box; page 2: a group, its two buttons, a tree";
        std::string name = "artifacts/tabbed-dialog-" + std::to_string(page) + ".png";
        RECT r = ScreenRect(frame);
        char crop[64];
        std::snprintf(crop, sizeof crop, "%ldx%ld+%ld+%ld", r.right - r.left, r.bottom - r.top, r.left, r.top);
        // RunUnix returns only when the command has finished, so the next page is not switched in
        // before this picture is taken.
        ASSERT_EQ(RunUnix("sleep 0.3 && mkdir -p " + BuildPath("artifacts") + " && import -window root -crop " + crop +
                          " " + BuildPath(name)),
                  0);
    }
    ASSERT_EQ(End(), 1);
}
