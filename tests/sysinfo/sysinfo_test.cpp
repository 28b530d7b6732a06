// System queries through the DLL as the editor calls them, and the version
// text formatting on versions the test machine cannot report.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "base/cmd_line_parser.h"
#include "support/tovelka_dll.h"
#include "sysinfo/system_queries.h"

namespace {

// Gives the "x,y" form that GETCURSORPOS and GETCARETPOS answer in, so a POINT can be compared
// with their text directly.
std::string PointText(POINT pt) { return std::to_string(pt.x) + "," + std::to_string(pt.y); }

// The size field must be filled in before the call, since GetVersionExA uses it to tell which
// structure it was given. A failed call is reported but does not stop the test.
OSVERSIONINFOA RunningVersion() {
    OSVERSIONINFOA v{};
    v.dwOSVersionInfoSize = sizeof v;
    EXPECT_TRUE(GetVersionExA(&v));
    return v;
}

// A borderless top-level window of the test thread, made foreground.  It stays
// hidden: without a window manager, unmapping a shown window costs seconds.
class ForegroundWindow {
public:
    // Creation can fail and leave the handle null, so a test asserts Handle() before using the
    // window.
    ForegroundWindow(int x, int y) {
        hwnd_ = CreateWindowExA(0, "STATIC", "caret", WS_POPUP, x, y, 200, 100, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        if (hwnd_) {
            SetForegroundWindow(hwnd_);
            // Dispatches the messages that activation has queued for this thread, which has no
            // message loop of its own.
            Pump();
        }
    }
    ~ForegroundWindow() {
        if (hwnd_) DestroyWindow(hwnd_);
    }
    // A copy would destroy the same window twice.
    ForegroundWindow(const ForegroundWindow&) = delete;
    ForegroundWindow& operator=(const ForegroundWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    static void Pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }

private:
    HWND hwnd_ = nullptr;
};

}  // namespace

TEST(Sleep, WaitsAtLeastTheAskedTime) {
    TovelkaDll dll;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(dll.Int("SLEEP", 120), 1);
    // Only the lower bound is checked, because a loaded machine may wake the thread late.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(120));
    EXPECT_EQ(dll.Int("SLEEP", 0), 1);
}

// Taken as an unsigned count of milliseconds, -1 is INFINITE, so an unguarded Sleep would never
// return.
TEST(Sleep, NegativeTimeDoesNotSleepForever) {
    auto dll = std::make_shared<TovelkaDll>();
    std::promise<intptr_t> result;
    // The future must be taken before the promise is moved into the thread.
    std::future<intptr_t> done = result.get_future();
    // Detached, and holding the library: were the call to hang, the test still ends.
    std::thread([dll, p = std::move(result)]() mutable { p.set_value(dll->Int("SLEEP", -1)); }).detach();
    // Asserted before get(), which would block without limit if the call hung.
    ASSERT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(done.get(), 1);
}

TEST(CursorPos, ReportsWhereTheCursorWasPut) {
    TovelkaDll dll;
    for (POINT pt : {POINT{123, 456}, POINT{0, 0}, POINT{1000, 17}}) {
        ASSERT_TRUE(SetCursorPos(pt.x, pt.y));
        EXPECT_EQ(dll.Str("GETCURSORPOS"), PointText(pt));
    }
}

TEST(CaretPos, IsTheCaretsBottomRightCornerOnTheScreen) {
    TovelkaDll dll;
    ForegroundWindow window(150, 220);
    ASSERT_NE(window.Handle(), nullptr);
    ASSERT_EQ(GetForegroundWindow(), window.Handle());
    // A caret belongs to the thread that creates it, so it is made here, on the thread that owns
    // the foreground window.
    ASSERT_TRUE(CreateCaret(window.Handle(), nullptr, 2, 16));
    ASSERT_TRUE(SetCaretPos(10, 20));
    // Position (10,20) plus the caret's size of 2 by 16 gives the corner (12,36) in client
    // coordinates.
    POINT corner{12, 36};
    ASSERT_TRUE(ClientToScreen(window.Handle(), &corner));
    EXPECT_EQ(dll.Str("GETCARETPOS"), PointText(corner));
    // The popup has no border, so its client area starts at (150,220): 150+12 is 162 and 220+36 is
    // 256.
    EXPECT_EQ(PointText(corner), "162,256");

    // With no caret the answer is the origin, not an empty text.
    ASSERT_TRUE(DestroyCaret());
    EXPECT_EQ(dll.Str("GETCARETPOS"), "0,0");
}

TEST(OsInfo, AnswersFromTheRunningSystem) {
    TovelkaDll dll;
    const OSVERSIONINFOA v = RunningVersion();
    const std::string major = std::to_string(static_cast<int>(v.dwMajorVersion));
    const std::string minor = std::to_string(static_cast<int>(v.dwMinorVersion));
    const std::string build = std::to_string(static_cast<int>(v.dwBuildNumber));
    ASSERT_EQ(v.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    // Null, empty and separator-only options give the full list. Whole words match in any case,
    // but the f switch must be lower case and follow a dash or slash. In '%M%%%b%' the pair %%
    // gives one percent sign and the trailing lone % is dropped; an unknown letter, as in %q,
    // stands for itself.
    struct Case {
        const char* options;
        std::string result;
    } cases[] = {
        {"", "NT," + major + "." + minor + "," + build + "," + v.szCSDVersion},
        {nullptr, "NT," + major + "." + minor + "," + build + "," + v.szCSDVersion},
        {" , ", "NT," + major + "." + minor + "," + build + "," + v.szCSDVersion},
        {"MAJOR", major},
        {"minor", minor},
        {"Build", build},
        {"type", "NT"},
        {"extra", v.szCSDVersion},
        {"'major'", major},
        {"majo", ""},
        {"-f", ""},
        {"-f \"%t %M.%m\"", "NT " + major + "." + minor},
        {"/f '%M%%%b%' ignored", major + "%" + build},
        {"-fmt %b", build},
        {"-f,%q%e", std::string("q") + v.szCSDVersion},
        {"-F %M", ""},
        {"-x %M", ""},
        {"f %M", ""},
        {"- %M", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dll.Str("GETOSINFO", c.options), c.result) << (c.options ? c.options : "null");
}

TEST(OsInfo, FormatsEveryPlatformAndSignedNumbers) {
    OSVERSIONINFOA v{};
    v.dwOSVersionInfoSize = sizeof v;
    v.dwMajorVersion = 4;
    v.dwMinorVersion = 10;
    // Read as a signed 32-bit number this is 3221228381 - 4294967296 = -1073738915, the text
    // expected below.
    v.dwBuildNumber = 0xC0000B5Du;  // a 9x build word: high bits set
    std::strcpy(v.szCSDVersion, " A ");
    // Platform 3 has no name, so its field stays empty while the comma after it remains. The last
    // case has 表, whose second byte in code page 932 is a backslash, right before %M, which must
    // still be expanded.
    struct Case {
        DWORD platform;
        const char* options;
        const char* result;
    } cases[] = {
        {VER_PLATFORM_WIN32s, "", "32s,4.10,-1073738915, A "},
        {VER_PLATFORM_WIN32_WINDOWS, "", "9X,4.10,-1073738915, A "},
        {VER_PLATFORM_WIN32_NT, "type", "NT"},
        {3, "", ",4.10,-1073738915, A "},
        {3, "-f [%t]", "[]"},
        {VER_PLATFORM_WIN32_WINDOWS, "-f %b", "-1073738915"},
        {VER_PLATFORM_WIN32_WINDOWS, "-f \"%e|\"", " A |"},
        {VER_PLATFORM_WIN32_WINDOWS, "-f 表%M", "表4"},
    };
    for (const Case& c : cases) {
        v.dwPlatformId = c.platform;
        RealCmdLineParser options(c.options);
        EXPECT_EQ(sysinfo::FormatOsInfo(v, options), c.result) << c.platform << " " << c.options;
    }
}
