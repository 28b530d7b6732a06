#pragma once
// A thread that owns windows of the library: it starts with a handshake, runs
// a message loop, takes work from other threads with a bounded wait, and ends
// when asked — at the end of a call or when the library is unloaded.
//
// The body runs on the thread.  It creates its windows, calls Ready(true) (or
// Ready(false) when it could not), and usually ends in RunLoop.  Other
// threads use Start and Stop, and reach the windows by messages.  The stop hook is the body's way
// to end what a modal loop of the system holds (a popup menu, a message box)
// or to let its windows wind down (a dialog reads its controls back): it runs
// on the thread that asks for the stop and must not wait without bound.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>

#include "base/thread.h"
#include "base/unique_handle.h"

class UiThread {
public:
    using Body = std::function<DWORD(UiThread&)>;

    // Exit code of a body that threw, or of a thread that was terminated.
    static constexpr DWORD kNoExitCode = Thread::kNoExitCode;
    // How long Stop gives a thread that was asked to end before it is taken
    // for hung.
    static constexpr DWORD kEndMs = 5000;

    explicit UiThread(Body body);
    // A thread still running is stopped (Stop(kEndMs)).
    ~UiThread();
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    // Starts the thread and waits up to ms for its handshake, serving
    // messages sent to the calling thread meanwhile.  True when the body
    // answered Ready(true); otherwise the thread has been stopped.
    bool Start(DWORD ms);

    // --- on the thread ---
    void Ready(bool ok);
    // GetMessage loop until WM_QUIT (whose wParam it returns).  A message for
    // which preTranslate answers true is taken as handled.
    DWORD RunLoop(const std::function<bool(MSG&)>& preTranslate = nullptr);
    // Set by Stop (and RequestStop) before anything else.
    bool StopRequested() const { return stopRequested_.load(); }
    // Replaces how a stop reaches the body (see the header comment).
    void SetStopHook(std::function<void()> hook);

    // --- on any other thread ---
    // Asks the thread to end: the stop hook runs, then the thread's loop is
    // told to quit.  Does not wait.
    void RequestStop();
    // Waits up to ms for the thread to end, serving sent messages.  True
    // when it has ended (or none runs).
    bool Wait(DWORD ms);
    // RequestStop, then waits up to ms for the thread to leave the library's
    // code and settleMs more for it to end; one that has left the code but
    // cannot end yet (the loader holds it during an unload) is let go.  One
    // that stays inside the library's code is terminated as a last resort:
    // false then.
    bool Stop(DWORD ms, DWORD settleMs = 200);

    bool IsRunning() const;
    DWORD Id() const { return thread_.Id(); }
    DWORD ExitCode() const { return thread_.ExitCode(); }

private:
    struct Shared;
    static DWORD WINAPI Entry(void* self);

    Body body_;
    std::shared_ptr<Shared> shared_;
    Thread thread_{&UiThread::Entry, this};
    UniqueHandle ready_;     // set by Ready
    UniqueHandle finished_;  // set by the thread as its last act in library code
    std::atomic<bool> readyOk_{false};
    std::atomic<bool> stopRequested_{false};
};
