#include "base/ui_thread.h"

#include <mutex>

namespace {

// Serves messages other threads send to this one, without taking posted ones.
void ServeSentMessages() {
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

// Waits up to ms (INFINITE: without limit) for one of the handles, serving
// sent messages meanwhile: a thread that owns windows may send to ours while
// we wait for it.  The index of the signalled handle, -1 on time-out.
int AwaitAny(const HANDLE* handles, DWORD count, DWORD ms) {
    ULONGLONG start = GetTickCount64();
    for (;;) {
        DWORD left = INFINITE;
        if (ms != INFINITE) {
            ULONGLONG elapsed = GetTickCount64() - start;
            left = elapsed < ms ? static_cast<DWORD>(ms - elapsed) : 0;
        }
        DWORD r = MsgWaitForMultipleObjects(count, handles, FALSE, left, QS_SENDMESSAGE);
        if (r < WAIT_OBJECT_0 + count) return static_cast<int>(r - WAIT_OBJECT_0);
        if (r != WAIT_OBJECT_0 + count || left == 0) return -1;
        ServeSentMessages();
    }
}

}  // namespace

// What the thread and its callers share beyond the object's lifetime rules:
// the stop hook, under a lock.
struct UiThread::Shared {
    std::mutex lock;
    std::function<void()> stopHook;
};

UiThread::UiThread(Body body) : body_(std::move(body)), shared_(std::make_shared<Shared>()) {}

UiThread::~UiThread() {
    if (thread_.IsHeld()) Stop(kEndMs);
}

bool UiThread::Start(DWORD ms) {
    if (thread_.IsHeld() || !body_) return false;
    ready_.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    finished_.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!ready_ || !finished_) return false;
    readyOk_ = false;
    stopRequested_ = false;
    if (!thread_.Start(0)) return false;
    HANDLE events[] = {ready_.Get(), finished_.Get()};
    int which = AwaitAny(events, 2, ms);
    if (which == 0 && readyOk_) return true;
    Stop(which < 0 ? 1000 : kEndMs);
    return false;
}

DWORD WINAPI UiThread::Entry(void* parameter) {
    auto* self = static_cast<UiThread*>(parameter);
    // The queue exists before the handshake, so that nothing posted after
    // Start returned is lost.
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    DWORD code = kNoExitCode;
    try {
        code = self->body_(*self);
    } catch (...) {
        code = kNoExitCode;
    }
    self->SetStopHook(nullptr);
    SetEvent(self->ready_.Get());
    // The last touch of the object: after this the owner may let it go.
    SetEvent(self->finished_.Get());
    return code;
}

void UiThread::Ready(bool ok) {
    readyOk_ = ok;
    SetEvent(ready_.Get());
}

DWORD UiThread::RunLoop(const std::function<bool(MSG&)>& preTranslate) {
    MSG msg = {};
    for (;;) {
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) return static_cast<DWORD>(msg.wParam);
        if (got == -1) return kNoExitCode;
        if (preTranslate && preTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void UiThread::SetStopHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> guard(shared_->lock);
    shared_->stopHook = std::move(hook);
}

void UiThread::RequestStop() {
    if (!thread_.IsHeld()) return;
    stopRequested_ = true;
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> guard(shared_->lock);
        hook = shared_->stopHook;
    }
    if (hook) {
        try {
            hook();
        } catch (...) {
        }
    }
    PostThreadMessageA(thread_.Id(), WM_QUIT, 0, 0);
}

bool UiThread::Wait(DWORD ms) {
    if (!thread_.IsHeld()) return true;
    HANDLE thread = thread_.Handle();
    if (AwaitAny(&thread, 1, ms) != 0) return false;
    thread_.Wait(0);  // keeps the exit code, lets the handle go
    return true;
}

bool UiThread::Stop(DWORD ms, DWORD settleMs) {
    if (!thread_.IsHeld()) return true;
    RequestStop();
    HANDLE events[] = {thread_.Handle(), finished_.Get()};
    if (AwaitAny(events, 2, ms) >= 0) {
        if (Wait(settleMs)) return true;
        // Out of the library's code but not ended: during an unload the loader
        // holds it until the unload is over.  Letting it go is safe, ending
        // it is not.
        thread_.Forget();
        return true;
    }
    // Hung inside the library: the last resort, as the process must not hang.
    thread_.Stop(0);
    return false;
}

bool UiThread::IsRunning() const { return thread_.IsHeld() && WaitForSingleObject(finished_.Get(), 0) == WAIT_TIMEOUT; }
