#include "dialog/show/dialog_thread.h"

#include <commctrl.h>

#include <memory>

#include "base/guarded_proc.h"
#include "base/ui_thread.h"
#include "dialog/ctrl_list_item.h"
#include "dialog/show/ctrl_tab_hook.h"
#include "dialog/dialog_template.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "dialog/show/frame_proc.h"
#include "dialog/placement.h"
#include "frame/constants.h"
#include "frame/session_instance.h"

namespace {

// Sends WM_DESTROY to the frame: the dialog thread detaches the controls
// and leaves its loop.  False when the thread did not answer in time.  The
// handle is taken once, so a second teller finds nothing to send.
bool TellFrameToGo(DlgFrame& frame, DWORD_PTR& answer) {
    HWND window = frame.window;
    answer = 0;
    bool sent = window && SendMessageTimeoutA(window, WM_DESTROY, 0, 0, SMTO_NORMAL, DialogWait::kEndMs, &answer);
    frame.window = nullptr;
    return sent;
}

// The dialog thread's body: the frame window, the handshake, the loop.  It
// works on the frame alone; only its queue leads back to the session.
DWORD RunDialog(UiThread& self, DlgFrame& frame, HINSTANCE module, HWND owner, int topmost) {
    InitCommonControls();
    if (topmost) frame.flags |= Placement::kTopmost;
    frame.closed = 0;
    HWND window = nullptr;
    {
        DialogTemplate frameTemplate = BuildFrameTemplate(frame);
        if (frameTemplate)
            window = CreateDialogIndirectParamA(module, frameTemplate.Get(), owner, Guarded<&FrameProc>,
                                                reinterpret_cast<LPARAM>(&frame));
    }
    // A frame that destroyed itself while initialising (its root page could
    // not be made) may still come back as a handle: one that names no window,
    // and may later name someone else's.
    if (window && !IsWindow(window)) window = nullptr;
    frame.window = window;
    if (!window) {
        self.Ready(false);
        return 1;
    }
    // Whoever stops the thread first tells the frame to go, so that the
    // controls read their values back before the loop ends.
    self.SetStopHook([&frame] {
        DWORD_PTR answer = 0;
        TellFrameToGo(frame, answer);
    });
    self.Ready(true);
    // The pages are DS_CONTROL children of the frame: the frame's dialog
    // navigation serves them too.
    DWORD code =
        self.RunLoop([window](MSG& msg) { return CtrlTabHookConsumes(window, msg) || IsDialogMessageA(window, &msg); });
    // The windows go while this thread still runs the library's procedures:
    // left to the thread's end, they would be destroyed through procedures
    // of a library that may be unloading.
    if (IsWindow(window)) DestroyWindow(window);
    return code;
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

// Ends the dialog thread (the stop hook tells a frame still shown to go):
// waits up to ms for it to leave its work and settleMs more for it to end,
// stops it when it does not, forgets what it left behind and frees the
// slot.  The thread's exit code, UiThread::kNoExitCode for one that had to
// be stopped.
DWORD FinishThread(SessionInstance& session, DWORD ms, DWORD settleMs) {
    DWORD code = UiThread::kNoExitCode;
    if (UiThread* thread = session.dialogThread.Get()) {
        thread->Stop(ms, settleMs);
        code = thread->ExitCode();
    }
    ForgetWindows(*session.dialog);
    session.dialogThread.Reset();
    return code;
}

// At unload: a shown dialog is told to go (its windows destroyed on their
// own thread); during an unload the thread cannot end before the loader lets
// it, so once it has left its work it is only given a moment.
void StopAtUnload(SessionInstance& session) {
    UiThread* thread = session.dialogThread.Get();
    DWORD_PTR answer = 0;
    bool told = thread && thread->IsRunning() && TellFrameToGo(*session.dialog, answer);
    FinishThread(session, told ? DialogWait::kEndMs : 0, 200);
}

// A dialog thread whose frame was destroyed without ENDDIALOG (with its
// owner window, by the system) is ending on its own: it is waited for, within
// the bound, and its slot is freed.  A shown dialog's thread stays.
void ReclaimEndedThread(SessionInstance& session) {
    if (!session.dialogThread || session.dialog->window) return;
    FinishThread(session, DialogWait::kEndMs, DialogWait::kEndMs);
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

}  // namespace

int ShowDialog(SessionInstance& session, HWND owner, int topmost) {
    ReclaimEndedThread(session);
    if (session.dialogThread) return 0;
    if (owner) {
        if (!IsWindow(owner)) owner = nullptr;
    } else {
        owner = GetForegroundWindow();
    }
    session.ClearNotify();
    DlgFrame* frame = session.dialog.Get();
    frame->DecideThemeSupport();

    HINSTANCE module = session.Module();
    SessionInstance* from = &session;
    UiThread* thread =
        session.dialogThread.Set(std::make_unique<UiThread>([frame, module, owner, topmost](UiThread& self) {
                                     return RunDialog(self, *frame, module, owner, topmost);
                                 }),
                                 [from] { StopAtUnload(*from); });
    if (!thread->Start(DialogWait::kStartMs)) {
        // Start has stopped a thread that answered "no window" or none.
        FinishThread(session, 0, 0);
        return 0;
    }
    if (frame->window) SetForegroundWindow(frame->window);
    frame->SetFocusedCtrl(frame->focusName);
    PlaceFrame(*frame);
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
