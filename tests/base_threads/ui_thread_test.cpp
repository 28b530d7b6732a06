// The window-owning thread unit: handshake, the loop serving the thread's
// windows, stop through the hook and the loop, and the last resort for a hung
// body.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>

#include "base/guarded_proc.h"
#include "base/ui_thread.h"

namespace {

DWORD ElapsedSince(ULONGLONG start) { return static_cast<DWORD>(GetTickCount64() - start); }

// The thread's window answers with the id of the thread that runs it.
LRESULT CALLBACK ThreadIdProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) return static_cast<LRESULT>(GetCurrentThreadId());
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(UiThreadTest, HandshakeThenTheLoopServesTheThreadsWindowAndStopEndsIt) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ThreadIdProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "UiThreadTestWindow";
    RegisterClassA(&wc);
    auto window = std::make_shared<std::atomic<HWND>>(nullptr);
    UiThread thread([window](UiThread& self) -> DWORD {
        HWND w = CreateWindowExA(0, "UiThreadTestWindow", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        *window = w;
        self.Ready(w != nullptr);
        DWORD code = self.RunLoop() + 40;
        DestroyWindow(w);
        return code;
    });
    for (int round = 0; round < 2; ++round) {  // the object can start a thread again
        ASSERT_TRUE(thread.Start(2000));
        EXPECT_TRUE(thread.IsRunning());
        const DWORD answeredOn = static_cast<DWORD>(SendMessageA(window->load(), WM_USER, 0, 0));
        EXPECT_EQ(answeredOn, thread.Id());
        EXPECT_NE(answeredOn, GetCurrentThreadId());
        EXPECT_TRUE(thread.Stop(2000));
        EXPECT_EQ(thread.ExitCode(), 40u);
        EXPECT_FALSE(thread.IsRunning());
    }
}

TEST(UiThreadTest, FailedOrMissingHandshakeFailsTheStartWithinItsBound) {
    struct Case {
        const char* what;
        UiThread::Body body;
        DWORD exitCode;
    };
    const Case cases[] = {
        {"refused",
         [](UiThread& t) -> DWORD {
             t.Ready(false);
             return 3;
         },
         3},
        {"threw", [](UiThread&) -> DWORD { throw std::runtime_error("no window"); }, UiThread::kNoExitCode},
        {"ended silently", [](UiThread&) -> DWORD { return 5; }, 5},
    };
    for (const Case& c : cases) {
        UiThread thread(c.body);
        ULONGLONG start = GetTickCount64();
        EXPECT_FALSE(thread.Start(5000)) << c.what;
        EXPECT_LT(ElapsedSince(start), 2000u) << c.what << ": the end of the thread answers at once";
        EXPECT_FALSE(thread.IsRunning()) << c.what;
        EXPECT_EQ(thread.ExitCode(), c.exitCode) << c.what;
    }

    // A body that never answers: the start gives up after its bound and
    // the thread, which does end when asked, is stopped.
    UiThread slow([](UiThread& t) -> DWORD {
        while (!t.StopRequested()) Sleep(5);
        return 0;
    });
    ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(slow.Start(150));
    EXPECT_GE(ElapsedSince(start), 140u);
    EXPECT_LT(ElapsedSince(start), 1500u);
    EXPECT_FALSE(slow.IsRunning());
}

TEST(UiThreadTest, TheStopHookEndsWhatTheSystemsLoopHolds) {
    // The body waits in a loop of its own, as in a modal loop of the system,
    // until its hook sets the event.
    auto event = std::make_shared<UniqueHandle>(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    UiThread thread([event](UiThread& t) -> DWORD {
        HANDLE e = event->Get();
        t.SetStopHook([e] { SetEvent(e); });
        t.Ready(true);
        return WaitForSingleObject(e, 10000) == WAIT_OBJECT_0 ? 11 : 12;
    });
    ASSERT_TRUE(thread.Start(2000));
    ULONGLONG start = GetTickCount64();
    EXPECT_TRUE(thread.Stop(3000));
    EXPECT_LT(ElapsedSince(start), 1000u);
    EXPECT_EQ(thread.ExitCode(), 11u);
}

TEST(UiThreadTest, AHungBodyIsEndedAsTheLastResortAndTheDestructorStopsARunningThread) {
    std::atomic<bool> release{false};
    UiThread hung([&release](UiThread& t) -> DWORD {
        t.Ready(true);
        while (!release) Sleep(5);  // ignores every stop request
        return 0;
    });
    ASSERT_TRUE(hung.Start(2000));
    ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(hung.Stop(100));
    EXPECT_LT(ElapsedSince(start), 1500u);
    EXPECT_FALSE(hung.IsRunning());
    EXPECT_EQ(hung.ExitCode(), UiThread::kNoExitCode);

    auto ended = std::make_shared<std::atomic<bool>>(false);
    {
        UiThread looping([ended](UiThread& t) -> DWORD {
            t.Ready(true);
            DWORD code = t.RunLoop();
            *ended = true;
            return code;
        });
        ASSERT_TRUE(looping.Start(2000));
    }
    EXPECT_TRUE(*ended);
}

// The barrier's answer for each kind of procedure.
LRESULT ThrowingWndProc(HWND, UINT message, WPARAM, LPARAM) {
    if (message == WM_USER) throw std::runtime_error("in a procedure");
    return 77;
}
void ThrowingTimerProc(HWND, UINT, UINT_PTR, DWORD) { throw 1; }

TEST(UiThreadTest, GuardedProceduresTurnExceptionsIntoTheNothingDoneAnswer) {
    WNDPROC proc = Guarded<&ThrowingWndProc>;
    EXPECT_EQ(proc(nullptr, WM_USER, 0, 0), 0);
    EXPECT_EQ(proc(nullptr, WM_NULL, 0, 0), 77);
    TIMERPROC timer = Guarded<&ThrowingTimerProc>;
    timer(nullptr, WM_TIMER, 0, 0);  // returns instead of unwinding
}

}  // namespace
