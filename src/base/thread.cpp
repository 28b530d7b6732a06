#include "base/thread.h"

Thread::Thread(LPTHREAD_START_ROUTINE routine, void* parameter) : routine_(routine), parameter_(parameter) {}

Thread::~Thread() {
    if (handle_) Stop(1000);
}

// Nothing may leave a thread's entry as an exception: a routine that throws
// ends its thread as one that did not end normally.
DWORD WINAPI Thread::Entry(void* self) {
    auto* thread = static_cast<Thread*>(self);
    try {
        return thread->routine_(thread->parameter_);
    } catch (...) {
        return kNoExitCode;
    }
}

int Thread::Start(int suspended) {
    if (handle_ || !routine_) return 0;
    exitCode_ = kNoExitCode;
    DWORD id = 0;
    HANDLE h = CreateThread(nullptr, 0, &Thread::Entry, this, suspended ? CREATE_SUSPENDED : 0, &id);
    if (!h) return 0;
    handle_.Reset(h);
    id_ = id;
    return 1;
}

DWORD Thread::Stop(DWORD ms) {
    if (!handle_) return 0;
    DWORD r = Wait(ms);
    if (r != 0) {
        TerminateThread(handle_.Get(), kNoExitCode);
        // Termination completes asynchronously; let it take effect before the
        // object (which the thread's entry reads) can go away.
        WaitForSingleObject(handle_.Get(), 1000);
        handle_.Reset();
        exitCode_ = kNoExitCode;
    }
    return r;
}

DWORD Thread::Wait(DWORD ms) {
    if (!handle_) return kNoExitCode;
    DWORD r = WaitForSingleObject(handle_.Get(), ms);
    if (r != 0) return r;
    DWORD code = kNoExitCode;
    if (GetExitCodeThread(handle_.Get(), &code)) exitCode_ = code;
    handle_.Reset();
    return 0;
}

DWORD Thread::Resume() { return handle_ ? ResumeThread(handle_.Get()) : static_cast<DWORD>(-1); }

DWORD Thread::Suspend() { return handle_ ? SuspendThread(handle_.Get()) : static_cast<DWORD>(-1); }
