#include "dialog/dialog_thread.h"

#include <commctrl.h>

#include <memory>
#include <new>

#include "dialog/ctrl_list_item.h"
#include "dialog/ctrl_tab_hook.h"
#include "dialog/dialog_template.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "dialog/frame_proc.h"
#include "dialog/placement.h"
#include "frame/constants.h"
#include "frame/session_instance.h"

namespace {

// Serves messages other threads send to this one, without taking posted ones.
void ServeSentMessages() {
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

DWORD RunDialog(const DialogStartRecord& record) {
    InitCommonControls();
    SessionInstance& session = *record.session;
    DlgFrame& frame = *session.dialog;
    if (record.topmost) frame.flags |= Placement::kTopmost;
    frame.closed = 0;
    HWND window = nullptr;
    {
        DialogTemplate frameTemplate = BuildFrameTemplate(frame);
        if (frameTemplate)
            window = CreateDialogIndirectParamA(session.Module(), frameTemplate.Get(), record.owner, FrameProc,
                                                reinterpret_cast<LPARAM>(&frame));
    }
    frame.window = window;
    session.PostNotify(window ? Const::Ok : Const::Ng);
    if (!window) return 1;

    MSG msg = {};
    BOOL got;
    while ((got = GetMessageA(&msg, nullptr, 0, 0)) != 0) {
        if (got == -1) return 1;
        if (CtrlTabHookConsumes(window, msg) || IsDialogMessageA(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // The windows go while this thread still runs the library's procedures:
    // left to the thread's end, they would be destroyed through procedures
    // of a library that may be unloading.
    if (IsWindow(window)) DestroyWindow(window);
    return static_cast<DWORD>(msg.wParam);
}

// The window handles of a dialog whose thread is gone without detaching
// them (stopped, or killed with the process) are forgotten unread: a read
// would ask windows that no thread serves any more.
void ForgetWindows(DlgFrame& frame) {
    frame.window = nullptr;
    for (int i = 0; i < frame.PageCount(); ++i) {
        DlgPage* page = frame.PageAt(i);
        page->pendingShows.clear();
        if (!page->window) continue;
        for (const auto& control : page->Controls()) control->Detach();
        page->window = nullptr;
        page->visible = 0;
    }
}

// The slot holds a DialogThread whenever a dialog runs; anything else in it is
// not ours to talk to.
DialogThread* HeldThread(SessionInstance& session) { return dynamic_cast<DialogThread*>(session.dialogThread.Get()); }

// Waits for the start handshake; false when none came in time or the thread
// ended without one.
bool AwaitHandshake(SessionInstance& session, DialogThread& thread, StringBuffer& entry) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < DialogWait::kStartMs) {
        if (session.WaitNotify(entry, 1)) return true;
        ServeSentMessages();
        if (WaitForSingleObject(thread.Finished(), 0) == WAIT_OBJECT_0) return session.WaitNotify(entry, 0) != 0;
    }
    return false;
}

void PlaceFrame(DlgFrame& frame) {
    HWND window = frame.window;
    if (!window) return;
    Point16 p = {frame.x, frame.y};
    if (!frame.pixelFlag) p = PositionToPixels(p, MetricsOf(window));
    int mode = frame.flags & Placement::kModeMask;
    Point16 o = PlacementOrigin(mode, window);
    if (mode >= Placement::Window) {
        o.x = static_cast<int16_t>(static_cast<uint16_t>(p.x + o.x));
        o.y = static_cast<int16_t>(static_cast<uint16_t>(p.y + o.y));
    }
    SetWindowPos(window, (frame.flags & Placement::kTopmost) ? HWND_TOPMOST : HWND_TOP, o.x, o.y, 0, 0, SWP_NOSIZE);
    // The root page's controls belong to the dialog thread.
    struct ShowRoot : DialogCall {
        DlgFrame& frame;
        explicit ShowRoot(DlgFrame& f) : frame(f) {}
        void Run() override {
            if (DlgPage* root = frame.FindPage(Const::Root)) root->ShowPage(1);
            ShowWindow(frame.window, SW_SHOW);
        }
    } showRoot(frame);
    frame.RunOnDialogThread(showRoot);
}

// Ends the thread after its frame was told to go: waits up to awaitMs for
// it to finish its work and settleMs more for it to end, stops it when it
// does not, forgets what it left behind.  The thread's exit code,
// Thread::kNoExitCode for a thread that had to be stopped.
DWORD FinishThread(SessionInstance& session, DWORD awaitMs, DWORD settleMs) {
    DialogThread* thread = HeldThread(session);
    DWORD code = Thread::kNoExitCode;
    if (thread && thread->IsHeld()) {
        if (thread->AwaitFinished(awaitMs)) thread->Wait(settleMs);
        thread->Stop(0);
        code = thread->ExitCode();
    }
    ForgetWindows(*session.dialog);
    session.dialogThread.Reset();
    return code;
}

// A dialog thread whose frame was destroyed without ENDDIALOG (with its
// owner window, by the system) is ending on its own: it is waited for, within
// the bound, and its slot is freed.  A shown dialog's thread stays.
void ReclaimEndedThread(SessionInstance& session) {
    if (!HeldThread(session) || session.dialog->window) return;
    FinishThread(session, DialogWait::kEndMs, DialogWait::kEndMs);
}

// Sends WM_DESTROY to the frame: the dialog thread detaches the controls
// and leaves its loop.  False when the thread did not answer in time.
bool TellFrameToGo(DlgFrame& frame, DWORD_PTR& answer) {
    HWND window = frame.window;
    answer = 0;
    bool sent = window && SendMessageTimeoutA(window, WM_DESTROY, 0, 0, SMTO_NORMAL, DialogWait::kEndMs, &answer);
    frame.window = nullptr;
    return sent;
}

}  // namespace

DialogThread::DialogThread(DialogStartRecord* record)
    : Thread(&DialogThread::Procedure, record), finished_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    if (!finished_) throw std::bad_alloc();
    record->finished = finished_.Get();
}

// The thread sets the event: it must end before the event goes.
DialogThread::~DialogThread() { Stop(DialogWait::kEndMs); }

bool DialogThread::AwaitFinished(DWORD ms) {
    HANDLE event = finished_.Get();
    DWORD start = GetTickCount();
    for (;;) {
        DWORD elapsed = GetTickCount() - start;
        DWORD left = elapsed < ms ? ms - elapsed : 0;
        DWORD r = MsgWaitForMultipleObjects(1, &event, FALSE, left, QS_SENDMESSAGE);
        if (r == WAIT_OBJECT_0) return true;
        if (r != WAIT_OBJECT_0 + 1 || left == 0) return false;
        ServeSentMessages();
    }
}

DWORD WINAPI DialogThread::Procedure(void* parameter) {
    std::unique_ptr<DialogStartRecord> record(static_cast<DialogStartRecord*>(parameter));
    if (!record) return static_cast<DWORD>(-1);
    HANDLE finished = record->finished;
    DWORD code = 1;
    try {
        code = RunDialog(*record);
    } catch (...) {
        code = Thread::kNoExitCode;
    }
    record.reset();
    SetEvent(finished);
    return code;
}

int ShowDialog(SessionInstance& session, HWND owner, int topmost) {
    ReclaimEndedThread(session);
    if (session.dialogThread) return 0;
    if (owner) {
        if (!IsWindow(owner)) owner = nullptr;
    } else {
        owner = GetForegroundWindow();
    }
    session.ClearNotify();

    auto record = std::make_unique<DialogStartRecord>(DialogStartRecord{&session, owner, topmost, nullptr});
    DialogThread* thread = session.dialogThread.Set(std::make_unique<DialogThread>(record.get()));
    if (!thread->Start(0)) {
        session.dialogThread.Reset();
        return 0;
    }
    record.release();  // the thread's now

    StringBuffer entry;
    bool answered = AwaitHandshake(session, *thread, entry);
    if (!answered || !(entry == Const::Ok)) {
        // A thread that answered "NG" is ending; one that did not answer is hung.
        DWORD wait = answered ? DialogWait::kEndMs : 0;
        FinishThread(session, wait, wait);
        return 0;
    }
    DlgFrame& frame = *session.dialog;
    if (frame.window) SetForegroundWindow(frame.window);
    frame.SetFocusedCtrl(frame.focusName);
    PlaceFrame(frame);
    return 1;
}

int EndDialog(SessionInstance& session) {
    DlgFrame& frame = *session.dialog;
    if (!frame.window) {
        ReclaimEndedThread(session);
        return 0;
    }
    DWORD_PTR answer = 0;
    if (!TellFrameToGo(frame, answer)) {
        // A thread that does not answer within the bound is not waited for again.
        FinishThread(session, 0, 0);
        return 0;
    }
    if (answer != 0) return 0;
    return FinishThread(session, DialogWait::kEndMs, DialogWait::kEndMs) == 0 ? 1 : 0;
}

StringBuffer WaitCtrlNotify(SessionInstance& session, int milliseconds) {
    StringBuffer out;
    if (milliseconds < 0) milliseconds = 0;
    if (!session.dialog || !session.dialog->window) return out;
    // Waited in slices, so that the wait ends as soon as the dialog's window
    // is gone (its owner destroyed it, say): nothing will come any more.
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        const ULONGLONG left = now < deadline ? deadline - now : 0;
        if (session.WaitNotify(out, static_cast<unsigned>(left < 100 ? left : 100))) return out;
        if (left <= 100 || !IsWindow(session.dialog->window)) return out;
    }
}

void StopDialogThread(SessionInstance& session) {
    DialogThread* thread = HeldThread(session);
    if (!thread) {
        if (session.dialogThread) session.dialogThread->Stop(0);
        session.dialogThread.Reset();
        return;
    }
    DlgFrame& frame = *session.dialog;
    DWORD_PTR answer = 0;
    bool told = thread->Wait(0) != 0 && TellFrameToGo(frame, answer);
    // During an unload the thread cannot end before the loader lets it: once
    // it has finished its work it is only given a moment.
    FinishThread(session, told ? DialogWait::kEndMs : 0, 200);
}
