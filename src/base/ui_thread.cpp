#include "base/ui_thread.h"

#include <deque>
#include <mutex>
#include <new>

namespace {

// The thread message that tells the loop work is waiting.
constexpr UINT kWorkMessage = WM_APP + 0x3A1;

struct Task {
    std::function<void()> work;
    UniqueHandle done{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
};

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
// the work queue and the stop hook, under one lock.
struct UiThread::Shared {
    std::mutex lock;
    std::deque<std::shared_ptr<Task>> work;
    std::function<void()> stopHook;
};

UiThread::UiThread(Body body) : body_(std::move(body)), shared_(std::make_shared<Shared>()) {}

UiThread::~UiThread() {
    if (handle_) Stop(kEndMs);
}

bool UiThread::Start(DWORD ms) {
    if (handle_ || !body_) return false;
    ready_.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    finished_.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!ready_ || !finished_) return false;
    readyOk_ = false;
    stopRequested_ = false;
    exitCode_ = kNoExitCode;
    DWORD id = 0;
    HANDLE h = CreateThread(nullptr, 0, &UiThread::Entry, this, 0, &id);
    if (!h) return false;
    handle_.Reset(h);
    id_ = id;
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
    {
        std::lock_guard<std::mutex> guard(self->shared_->lock);
        self->shared_->work.clear();
    }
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
        if (!msg.hwnd && msg.message == kWorkMessage) {
            ServeWork();
            continue;
        }
        if (preTranslate && preTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void UiThread::ServeWork() {
    for (;;) {
        std::shared_ptr<Task> task;
        {
            std::lock_guard<std::mutex> guard(shared_->lock);
            if (shared_->work.empty()) return;
            task = shared_->work.front();
            shared_->work.pop_front();
        }
        try {
            task->work();
        } catch (...) {
        }
        SetEvent(task->done.Get());
    }
}

void UiThread::SetStopHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> guard(shared_->lock);
    shared_->stopHook = std::move(hook);
}

bool UiThread::RunOnThread(std::function<void()> work, DWORD ms) {
    if (!IsRunning() || !work) return false;
    auto task = std::make_shared<Task>();
    if (!task->done) return false;
    task->work = std::move(work);
    {
        std::lock_guard<std::mutex> guard(shared_->lock);
        shared_->work.push_back(task);
    }
    if (!PostThreadMessageA(id_, kWorkMessage, 0, 0)) {
        std::lock_guard<std::mutex> guard(shared_->lock);
        for (auto it = shared_->work.begin(); it != shared_->work.end(); ++it)
            if (*it == task) {
                shared_->work.erase(it);
                break;
            }
        return false;
    }
    HANDLE events[] = {task->done.Get(), finished_.Get()};
    return AwaitAny(events, 2, ms) == 0;
}

void UiThread::RequestStop() {
    if (!handle_) return;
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
    PostThreadMessageA(id_, WM_QUIT, 0, 0);
}

bool UiThread::Wait(DWORD ms) {
    if (!handle_) return true;
    HANDLE thread = handle_.Get();
    if (AwaitAny(&thread, 1, ms) != 0) return false;
    DWORD code = kNoExitCode;
    if (GetExitCodeThread(thread, &code)) exitCode_ = code;
    ForgetThread();
    return true;
}

bool UiThread::Stop(DWORD ms, DWORD settleMs) {
    if (!handle_) return true;
    RequestStop();
    HANDLE events[] = {handle_.Get(), finished_.Get()};
    if (AwaitAny(events, 2, ms) >= 0) {
        if (Wait(settleMs)) return true;
        // Out of the library's code but not ended: during an unload the loader
        // holds it until the unload is over.  Letting it go is safe, ending
        // it is not.
        ForgetThread();
        exitCode_ = kNoExitCode;
        return true;
    }
    // Hung inside the library: the last resort, as the process must not hang.
    TerminateThread(handle_.Get(), kNoExitCode);
    WaitForSingleObject(handle_.Get(), 1000);
    ForgetThread();
    exitCode_ = kNoExitCode;
    return false;
}

bool UiThread::IsRunning() const { return handle_ && WaitForSingleObject(finished_.Get(), 0) == WAIT_TIMEOUT; }

void UiThread::ForgetThread() { handle_.Reset(); }
