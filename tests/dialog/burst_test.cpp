// Runs of item changes on shown lists: the painting waits for the end of the
// run, nothing else does (a check list's column is fitted as texts come).
// What the macro reads during a run, what the window holds right after it,
// what the user's clicks during it report, and a screenshot of a list
// painted after a run against one filled before the dialog was shown.
#include "dialog_session.h"
// windows.h (through the session) first: commctrl.h needs its types.
#include <commctrl.h>

#include <cstdio>
#include <string>

namespace {

using BurstTest = DialogSession;

struct Kind {
    const char* type;
    const char* text;  // creation text
    const char* windowClass;
};

const Kind kKinds[] = {{"LIST", "", "ListBox"},   {"CHKLIST", "", "SysListView32"},    {"CMBLIST", "", "ComboBox"},
                       {"COMBO", "", "ComboBox"}, {"LVIEW", "2:A:B", "SysListView32"}, {"TREE", "", "SysTreeView32"}};

// The argument that adds item k (1-based) and the text GETCTRLITEM gives for it.
std::string ItemArgument(const Kind& kind, int k, const char* prefix = "item") {
    std::string text = prefix + std::to_string(k);
    if (std::string(kind.type) == "LVIEW") return text + " second" + std::to_string(k);
    if (std::string(kind.type) == "TREE") return "n" + std::to_string(k) + " " + text;
    return text;
}
std::string ItemText(const Kind& kind, int k, const char* prefix = "item") {
    std::string text = prefix + std::to_string(k);
    return std::string(kind.type) == "LVIEW" ? text + "," + "second" + std::to_string(k) : text;
}
// The index argument naming item k.
std::string Index(const Kind& kind, int k) {
    return std::string(kind.type) == "TREE" ? "n" + std::to_string(k) : std::to_string(k);
}

// The number of entries the window holds.
LRESULT WindowCount(HWND window, const Kind& kind) {
    std::string cls = kind.windowClass;
    if (cls == "ListBox") return SendMessageA(window, LB_GETCOUNT, 0, 0);
    if (cls == "ComboBox") return SendMessageA(window, CB_GETCOUNT, 0, 0);
    if (cls == "SysListView32") return SendMessageA(window, LVM_GETITEMCOUNT, 0, 0);
    return SendMessageA(window, TVM_GETCOUNT, 0, 0);
}

TEST_F(BurstTest, ReadsDuringARunSeeEveryChangeSoFar) {
    constexpr int kItems = 300;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.type);
        NewDialog("Burst reads", 50);
        Add(kind.type, "c", kind.text);
        HWND frame = Show("Burst reads");
        ASSERT_NE(frame, nullptr);
        HWND window = FindDescendant(frame, nullptr, kind.windowClass);
        ASSERT_NE(window, nullptr);
        // Additions, each read back at once; the window holds them all the
        // moment the run ends, painted or not.
        for (int k = 1; k <= kItems; ++k) {
            ASSERT_EQ(dll.Int("SETCTRLITEM", "c", ItemArgument(kind, k).c_str(), ""), 1) << k;
            ASSERT_EQ(Item("c", Index(kind, k).c_str()), ItemText(kind, k)) << k;
            if (k == 10) {
                ASSERT_EQ(dll.Int("SETCTRLSTATE", "c", Index(kind, 3).c_str()), 1);
            }
            if (k % 50 == 0) {
                ASSERT_EQ(State("c"), std::string(kind.type) == "TREE" ? "n3" : "3") << k;
            }
        }
        EXPECT_EQ(WindowCount(window, kind), kItems);
        // Changes and deletions, read back in the same way.
        for (int k = 1; k <= kItems; k += 7) {
            std::string changed = ItemArgument(kind, k, "changed");
            ASSERT_EQ(dll.Int("CHANGECTRLITEM", "c", changed.c_str(), Index(kind, k).c_str()), 1);
            if (std::string(kind.type) == "TREE") {
                ASSERT_EQ(Item("c", Index(kind, k).c_str()), "n" + std::to_string(k) + " changed" + std::to_string(k));
            } else {
                ASSERT_EQ(Item("c", Index(kind, k).c_str()), ItemText(kind, k, "changed"));
            }
        }
        bool tree = std::string(kind.type) == "TREE";
        for (int k = kItems; k > kItems - 100; --k) {
            std::string index = tree ? Index(kind, k) : "-1";
            ASSERT_EQ(dll.Int("DELETECTRLITEM", "c", index.c_str()), 1);
            // Items 1, 8, 15, ... were changed.
            ASSERT_EQ(Item("c", index.c_str()), tree ? "" : ItemText(kind, k - 1, (k - 2) % 7 ? "item" : "changed"));
        }
        EXPECT_EQ(WindowCount(window, kind), kItems - 100);
        EXPECT_EQ(State("c"), std::string(kind.type) == "TREE" ? "n3" : "3");
        ASSERT_EQ(End(), 1);
        EXPECT_EQ(State("c"), std::string(kind.type) == "TREE" ? "n3" : "3");
    }
}

TEST_F(BurstTest, AClickDuringARunIsReported) {
    NewDialog("Burst click", 40);
    Add("LIST", "l");
    ASSERT_EQ(dll.Int("SETCTRLHEIGHT", "l", 10), 1);
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "l", "11 12"), 1);
    HWND frame = Show("Burst click");
    ASSERT_NE(frame, nullptr);
    HWND box = FindDescendant(frame, nullptr, "ListBox");
    ASSERT_NE(box, nullptr);
    for (int k = 1; k <= 30; ++k) ASSERT_EQ(dll.Int("SETCTRLITEM", "l", ("line" + std::to_string(k)).c_str(), ""), 1);
    // The second line, clicked while items keep coming at the end.
    RECT line = {};
    SendMessageA(box, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&line));
    POINT p = {(line.left + line.right) / 2, (line.top + line.bottom) / 2};
    ClientToScreen(box, &p);
    char command[160];
    std::snprintf(command, sizeof command,
                  "(sleep 0.4; xdotool mousemove %ld %ld sleep 0.15 click 1) >/dev/null 2>&1 &", p.x, p.y);
    ASSERT_EQ(RunUnix(command), 0);
    ULONGLONG until = GetTickCount64() + 1500;
    int k = 30;
    while (GetTickCount64() < until)
        ASSERT_EQ(dll.Int("SETCTRLITEM", "l", ("line" + std::to_string(++k)).c_str(), ""), 1);
    EXPECT_EQ(Wait(), "12") << "selection changed";
    EXPECT_EQ(State("l"), "2");
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "l"), "line2");
    ASSERT_EQ(End(), 1);
}

// A screenshot of a window's rectangle into artifacts/<name>.png.
bool Shoot(HWND window, const std::string& name) {
    RECT r = {};
    GetWindowRect(window, &r);
    char crop[64];
    std::snprintf(crop, sizeof crop, "%ldx%ld+%ld+%ld", r.right - r.left, r.bottom - r.top, r.left, r.top);
    return RunUnix("sleep 0.5 && mkdir -p " + BuildPath("artifacts") + " && import -window root -crop " + crop + " " +
                   BuildPath("artifacts/" + name + ".png")) == 0;
}

TEST_F(BurstTest, AListFilledWhileShownLooksLikeOneFilledBefore) {
    constexpr int kItems = 200;
    struct Case {
        const Kind& kind;
        const char* shot;
    } cases[] = {
        {kKinds[0], "burst-list"}, {kKinds[1], "burst-chklist"}, {kKinds[4], "burst-lview"}, {kKinds[5], "burst-tree"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.type);
        auto describe = [&] {
            NewDialog("Burst shot", 40);
            // The focus stays on the button: a list that gets it marks its
            // focused item by rules of its own.
            Add("BUTTON", "b", "OK");
            Add(c.kind.type, "c", c.kind.text);
            ASSERT_EQ(dll.Int("SETCTRLHEIGHT", "c", 10), 1);
        };
        // Filled before showing: the window gets its items with redraw off
        // and is painted once, whole.
        describe();
        for (int k = 1; k <= kItems; ++k)
            ASSERT_EQ(dll.Int("SETCTRLITEM", "c", ItemArgument(c.kind, k).c_str(), ""), 1);
        // The first item: a list box shown with a selection scrolls it to the top.
        ASSERT_EQ(dll.Int("SETCTRLSTATE", "c", Index(c.kind, 1).c_str()), 1);
        HWND frame = Show("Burst shot");
        ASSERT_NE(frame, nullptr);
        HWND before = FindDescendant(frame, nullptr, c.kind.windowClass);
        ASSERT_NE(before, nullptr);
        ASSERT_TRUE(Shoot(before, std::string(c.shot) + "-before"));
        ASSERT_EQ(End(), 1);
        // Filled while shown, in one run, and selected the same way.
        describe();
        frame = Show("Burst shot");
        ASSERT_NE(frame, nullptr);
        for (int k = 1; k <= kItems; ++k)
            ASSERT_EQ(dll.Int("SETCTRLITEM", "c", ItemArgument(c.kind, k).c_str(), ""), 1);
        // The first item: a list box shown with a selection scrolls it to the top.
        ASSERT_EQ(dll.Int("SETCTRLSTATE", "c", Index(c.kind, 1).c_str()), 1);
        HWND after = FindDescendant(frame, nullptr, c.kind.windowClass);
        ASSERT_NE(after, nullptr);
        ASSERT_TRUE(Shoot(after, std::string(c.shot) + "-after"));
        ASSERT_EQ(End(), 1);
        // The same pixels: every visible item, the scroll bar and the selection.
        std::string shot = BuildPath("artifacts/" + std::string(c.shot));
        EXPECT_EQ(RunUnix("compare -metric AE " + shot + "-before.png " + shot + "-after.png " + shot + "-diff.png"), 0)
            << "artifacts/" << c.shot << "-diff.png shows where they differ";
    }
}

}  // namespace
