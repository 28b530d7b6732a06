// Repeated use leaves nothing behind: build, show, change, end, many times.
#include <gtest/gtest.h>

#include <string>

#include "support/tovelka_dll.h"

namespace {

BOOL CALLBACK CountWindow(HWND hwnd, LPARAM lParam) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != GetCurrentProcessId()) return TRUE;
    ++*reinterpret_cast<int*>(lParam);
    EnumChildWindows(hwnd, CountWindow, lParam);
    return TRUE;
}

struct Usage {
    DWORD gdi = 0;
    DWORD user = 0;
    DWORD handles = 0;
    int windows = 0;
};

Usage Measure() {
    Usage u;
    u.gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    u.user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    GetProcessHandleCount(GetCurrentProcess(), &u.handles);
    EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&u.windows));
    return u;
}

void Cycle(const TovelkaDll& dll, int round) {
    ASSERT_EQ(dll.Int("NEWDIALOG", "Cycle", 30, ""), 1);
    dll.Int("NEWCONTROL", "TEXT", "", "名前");
    dll.Int("NEWCONTROL", "EDIT", "e", "");
    dll.Int("NEWCONTROL", "CHECK", "c", "確認");
    dll.Int("NEWCONTROL", "BUTTON", "b", "押す");
    dll.Int("NEWCONTROL", "OKCANCEL", "", "");
    ASSERT_EQ(dll.Int("SHOWDIALOG", 0, 0), 1) << round;
    std::string text = "round " + std::to_string(round);
    dll.Int("SETCTRLSTRING", "e", text);
    dll.Str("WAITCTRLNOTIFY", 0);
    ASSERT_EQ(dll.Int("ENDDIALOG"), 1) << round;
    ASSERT_EQ(dll.Str("GETCTRLSTRING", "e"), text);
}

TEST(LeakTest, RepeatedShowEndCyclesKeepResourceCountsFlat) {
    TovelkaDll dll;
    // The first rounds load what stays for the process (common controls,
    // fonts, the dialog class).
    for (int i = 0; i < 3; ++i) Cycle(dll, i);
    Usage before = Measure();
    // Each captioned frame takes about two seconds to go without a window
    // manager: 200 rounds take about seven minutes, so the test runs 10.
    constexpr int kRounds = 10;
    for (int i = 0; i < kRounds; ++i) {
        Cycle(dll, i);
        if (HasFatalFailure()) return;
    }
    Usage after = Measure();
    EXPECT_LE(after.gdi, before.gdi + 2);
    EXPECT_LE(after.user, before.user + 2);
    EXPECT_LE(after.handles, before.handles + 4);
    EXPECT_EQ(after.windows, before.windows);
    RecordProperty("gdi", std::to_string(before.gdi) + "->" + std::to_string(after.gdi));
    RecordProperty("handles", std::to_string(before.handles) + "->" + std::to_string(after.handles));
}

}  // namespace
