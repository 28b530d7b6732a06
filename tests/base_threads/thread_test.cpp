// The thread wrapper: exit codes, refusals, suspension, stopping a thread
// that will not end, and the grace the destructor gives.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "base/thread.h"
#include "support/parked_thread.h"
#include "base/unique_handle.h"

namespace {

using Clock = std::chrono::steady_clock;

long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The parameter carries a number, not an address: it is cut to a DWORD, so 42 passed as a pointer
// comes back as exit code 42.
DWORD WINAPI ReturnParameter(void* p) { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(p)); }

// Blocks until the event is set (never, for a thread that must be stopped).
DWORD WINAPI WaitForEvent(void* event) {
    WaitForSingleObject(static_cast<HANDLE>(event), INFINITE);
    return 3;
}

// The flag is shared by address, so it must outlive the thread; the tests declare it before the
// Thread object.
DWORD WINAPI SetFlag(void* flag) {
    static_cast<std::atomic<bool>*>(flag)->store(true);
    return 9;
}

// The delay keeps the routine busy while the destructor begins, yet 100 ms lies well within the
// second of grace.
DWORD WINAPI SleepThenSetFlag(void* flag) {
    Sleep(100);
    static_cast<std::atomic<bool>*>(flag)->store(true);
    return 0;
}

DWORD WINAPI Throw(void*) { throw std::runtime_error("escapes the routine"); }

// Manual-reset and unset at first: a SetEvent that comes before the routine reaches its wait is
// not lost, and the event stays set until ResetEvent.
UniqueHandle NewEvent() { return UniqueHandle(CreateEventA(nullptr, TRUE, FALSE, nullptr)); }

}  // namespace

TEST(Thread, WaitKeepsTheExitCodeAndLetsTheHandleGo) {
    Thread t(ReturnParameter, reinterpret_cast<void*>(42));
    EXPECT_EQ(t.ExitCode(), Thread::kNoExitCode);
    ASSERT_EQ(t.Start(0), 1);
    EXPECT_TRUE(t.IsHeld());
    EXPECT_NE(t.Id(), 0u);
    EXPECT_EQ(t.Wait(INFINITE), 0u);
    EXPECT_EQ(t.ExitCode(), 42u);
    EXPECT_FALSE(t.IsHeld());
    EXPECT_EQ(t.Wait(0), Thread::kNoExitCode);  // nothing held any more
    // Stop with nothing held answers 0 and must not overwrite the stored 42.
    EXPECT_EQ(t.Stop(0), 0u);
    EXPECT_EQ(t.ExitCode(), 42u);
}

TEST(Thread, StartRefusals) {
    Thread none(nullptr, nullptr);
    EXPECT_EQ(none.Start(0), 0);
    EXPECT_FALSE(none.IsHeld());

    UniqueHandle never = NewEvent();
    Thread t(WaitForEvent, never.Get());
    ASSERT_EQ(t.Start(0), 1);
    EXPECT_EQ(t.Start(0), 0);  // one thread at a time
    SetEvent(never.Get());
    EXPECT_EQ(t.Wait(5000), 0u);
    EXPECT_EQ(t.ExitCode(), 3u);
    // Once it has ended the object can run its routine again.
    ResetEvent(never.Get());
    // Without the reset above, the event would still be set from the first run and the second
    // routine would return 3 at once.
    ASSERT_EQ(t.Start(0), 1);
    EXPECT_EQ(t.ExitCode(), Thread::kNoExitCode);  // the new thread has not ended
    SetEvent(never.Get());
    EXPECT_EQ(t.Wait(5000), 0u);
    EXPECT_EQ(t.ExitCode(), 3u);
}

TEST(Thread, WaitTimesOutWhileTheThreadRuns) {
    UniqueHandle never = NewEvent();
    Thread t(WaitForEvent, never.Get());
    ASSERT_EQ(t.Start(0), 1);
    // A time-out leaves the handle held, so the later Wait can still collect the thread.
    EXPECT_EQ(t.Wait(50), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(t.IsHeld());
    EXPECT_EQ(t.ExitCode(), Thread::kNoExitCode);
    SetEvent(never.Get());
    EXPECT_EQ(t.Wait(5000), 0u);
}

TEST(Thread, StopZeroTerminatesARunningThread) {
    Parked parked;
    Thread t(Park, &parked);
    ASSERT_EQ(t.Start(0), 1);
    ASSERT_EQ(WaitForSingleObject(parked.ready.Get(), 5000), WAIT_OBJECT_0);
    // Stop lets the object's own handle go, so a second one is opened by id beforehand. It needs
    // SYNCHRONIZE for the wait and query access for GetExitCodeThread.
    UniqueHandle observer(OpenThread(SYNCHRONIZE | THREAD_QUERY_INFORMATION, FALSE, t.Id()));
    ASSERT_TRUE(observer);
    EXPECT_EQ(t.Stop(0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_FALSE(t.IsHeld());
    EXPECT_EQ(t.ExitCode(), Thread::kNoExitCode);
    // Termination is asynchronous. Reading the code before the thread object is signalled could
    // give STILL_ACTIVE.
    ASSERT_EQ(WaitForSingleObject(observer.Get(), 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(observer.Get(), &code);
    EXPECT_EQ(code, Thread::kNoExitCode);
}

TEST(Thread, StopOnAnEndedThreadKeepsItsExitCode) {
    std::atomic<bool> flag{false};
    Thread t(SetFlag, &flag);
    ASSERT_EQ(t.Start(0), 1);
    while (!flag) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let it return
    // The same Stop(0) that answers WAIT_TIMEOUT for a running thread answers 0 here and keeps the
    // routine's 9.
    EXPECT_EQ(t.Stop(0), 0u);
    EXPECT_EQ(t.ExitCode(), 9u);
}

TEST(Thread, SuspendedStartRunsOnlyAfterResume) {
    std::atomic<bool> flag{false};
    Thread t(SetFlag, &flag);
    ASSERT_EQ(t.Start(1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(flag);
    EXPECT_EQ(t.Resume(), 1u);  // the previous suspend count
    EXPECT_EQ(t.Wait(5000), 0u);
    EXPECT_TRUE(flag);
    EXPECT_EQ(t.ExitCode(), 9u);
}

// Each call answers the suspend count before it: two suspends go 0, 1, 2 and answer 0 and 1; two
// resumes go back and answer 2 and 1. Only then can the routine see the event.
TEST(Thread, SuspendAndResumeCountAndFailWithoutAThread) {
    UniqueHandle never = NewEvent();
    Thread t(WaitForEvent, never.Get());
    EXPECT_EQ(t.Suspend(), static_cast<DWORD>(-1));
    EXPECT_EQ(t.Resume(), static_cast<DWORD>(-1));
    ASSERT_EQ(t.Start(0), 1);
    EXPECT_EQ(t.Suspend(), 0u);
    EXPECT_EQ(t.Suspend(), 1u);
    EXPECT_EQ(t.Resume(), 2u);
    EXPECT_EQ(t.Resume(), 1u);
    SetEvent(never.Get());
    EXPECT_EQ(t.Wait(5000), 0u);
}

// An exception that left a thread routine would normally end the process. Here the wait succeeds,
// and the missing exit code is the only trace.
TEST(Thread, ARoutineThatThrowsEndsWithoutAnExitCode) {
    Thread t(Throw, nullptr);
    ASSERT_EQ(t.Start(0), 1);
    EXPECT_EQ(t.Wait(5000), 0u);
    EXPECT_EQ(t.ExitCode(), Thread::kNoExitCode);
}

TEST(Thread, DestructorLetsAThreadFinishWithinItsGrace) {
    std::atomic<bool> flag{false};
    {
        Thread t(SleepThenSetFlag, &flag);
        ASSERT_EQ(t.Start(0), 1);
    }
    EXPECT_TRUE(flag);  // ended normally, not terminated at once
}

TEST(Thread, DestructorWaitsASecondThenTerminates) {
    Parked parked;
    UniqueHandle observer;
    auto start = Clock::now();
    {
        Thread t(Park, &parked);
        ASSERT_EQ(t.Start(0), 1);
        observer.Reset(OpenThread(SYNCHRONIZE, FALSE, t.Id()));
        ASSERT_EQ(WaitForSingleObject(parked.ready.Get(), 5000), WAIT_OBJECT_0);
    }
    // The time also covers the start and the handshake, so only a lower bound is checked: 980 ms,
    // allowing for clock granularity.
    EXPECT_GE(MillisecondsSince(start), 1000 - 20);
    ASSERT_TRUE(observer);
    EXPECT_EQ(WaitForSingleObject(observer.Get(), 5000), WAIT_OBJECT_0);
}
