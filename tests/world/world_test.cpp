// The test world itself: what every dialog test takes for granted.  Without a
// window manager, Wine makes a managed top-level window wait about 2 s for
// one each time it is hidden, and scripts/world.sh makes the prefix's windows
// unmanaged.  Should a world still make windows wait, every shown dialog
// costs seconds more: the library is not at fault and the other tests still
// hold, so this case is skipped, not failed, and its message names the step
// that waited and the settings the process saw (ctest lists it as skipped).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string X11DriverSetting(const char* name) {
    char value[16] = "";
    DWORD size = sizeof value;
    LSTATUS status =
        RegGetValueA(HKEY_CURRENT_USER, "Software\\Wine\\X11 Driver", name, RRF_RT_REG_SZ, nullptr, value, &size);
    return status == ERROR_SUCCESS ? value : "(not set)";
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "(not set)";
}

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

struct Steps {
    ULONGLONG create = 0, show = 0, hide = 0, destroy = 0;
    bool shown = false, hidden = false, gone = false;
    std::string Describe() const {
        std::ostringstream out;
        out << "create " << create << " ms, show " << show << " ms, hide " << hide << " ms, destroy " << destroy
            << " ms";
        return out.str();
    }
};

// A captioned top-level window, as a dialog's frame is, shown and taken away
// on the calling thread, each step timed.
Steps ShowAndTakeAway(const char* className) {
    Steps steps;
    ULONGLONG t = GetTickCount64();
    HWND window = CreateWindowExA(0, className, "World probe", WS_OVERLAPPEDWINDOW, 50, 50, 200, 120, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    steps.create = GetTickCount64() - t;
    if (!window) return steps;
    t = GetTickCount64();
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    steps.show = GetTickCount64() - t;
    steps.shown = IsWindowVisible(window);
    t = GetTickCount64();
    ShowWindow(window, SW_HIDE);
    steps.hide = GetTickCount64() - t;
    steps.hidden = !IsWindowVisible(window);
    t = GetTickCount64();
    DestroyWindow(window);
    steps.destroy = GetTickCount64() - t;
    steps.gone = !IsWindow(window);
    return steps;
}

TEST(TestWorld, ACaptionedTopLevelWindowComesAndGoesAtOnce) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TovWorldProbe";
    ASSERT_NE(RegisterClassA(&wc), 0);
    std::string settings = "Managed=" + X11DriverSetting("Managed") + " Decorated=" + X11DriverSetting("Decorated") +
                           " XMODIFIERS=" + Environment("XMODIFIERS");

    // On this thread, then on a new one, as each shown dialog has its own.
    Steps here = ShowAndTakeAway(wc.lpszClassName);
    Steps there;
    ULONGLONG threadMs = 0;
    {
        ULONGLONG t = GetTickCount64();
        std::thread([&] { there = ShowAndTakeAway(wc.lpszClassName); }).join();
        threadMs = GetTickCount64() - t;
    }
    for (const Steps* s : {&here, &there}) {
        EXPECT_TRUE(s->shown);
        EXPECT_TRUE(s->hidden);
        EXPECT_TRUE(s->gone);
    }
    // The waits this looks for are 2 s each; a busy machine takes far less
    // than 1 s for all of it.
    ULONGLONG total = here.create + here.show + here.hide + here.destroy;
    if (X11DriverSetting("Managed") != "N" || total >= 1000 || threadMs >= 1000)
        GTEST_SKIP() << "the test world makes windows wait: this thread: " << here.Describe()
                     << "; a new thread: " << there.Describe() << ", " << threadMs << " ms with its start and end; "
                     << settings;
}

}  // namespace
