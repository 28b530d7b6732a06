#pragma once
#include <windows.h>

#include "base/unique_handle.h"

// Holds at most one system thread running a given routine.  After Wait or
// Stop has seen the thread end, the object holds none and can start again.
class Thread {
public:
    // Exit code of a thread that has not ended normally (or was terminated).
    static constexpr DWORD kNoExitCode = 0x80000000u;

    Thread(LPTHREAD_START_ROUTINE routine, void* parameter);
    // A thread still running gets Stop(1000).
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // 1 when a thread was created (suspended when asked); 0 when one is
    // already held, there is no routine, or creation failed.
    virtual int Start(int suspended);
    // Waits up to ms for the thread to end; one that does not is terminated.
    // 0 when it ended (or none was held), else the wait's result.
    virtual DWORD Stop(DWORD ms);
    // Waits up to ms; on the thread's end keeps its exit code, lets the
    // handle go and returns 0.  kNoExitCode when no thread is held.
    virtual DWORD Wait(DWORD ms);
    virtual DWORD Resume();
    virtual DWORD Suspend();

    // Closes the handle without waiting: the thread runs on, unowned (one the
    // loader holds during an unload, say, which may not be ended).
    void Forget() { handle_.Reset(); }

    bool IsHeld() const { return static_cast<bool>(handle_); }
    // For waits of the owner's own kind (serving messages meanwhile).
    HANDLE Handle() const { return handle_.Get(); }
    DWORD Id() const { return id_; }
    DWORD ExitCode() const { return exitCode_; }

private:
    static DWORD WINAPI Entry(void* self);

    UniqueHandle handle_;
    DWORD id_ = 0;
    DWORD exitCode_ = kNoExitCode;
    LPTHREAD_START_ROUTINE routine_;
    void* parameter_;
};
