/*
 * Runs the dialog's frame window: commands and keys come in as messages, and what the session must
 * hear leaves as decimal text through QueueNotification. DLGM_NOTIFY is the usual route there,
 * used by the pages and by the frame itself, while the message boxes queue their answer directly.
 * WM_INITDIALOG ties the window to its DlgFrame, from which later messages are served, and creates
 * the root page. Teardown goes through DetachFrame, whose result decides whether the message loop
 * is told to quit.
 */
#include "dialog/show/frame_proc.h"

#include <cstdio>

#include "base/string_buffer.h"
#include "dialog/ctrl_list_item.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "dialog/show/page_proc.h"
#include "dialog/window_record.h"
#include "frame/constants.h"
#include "frame/session_instance.h"
#include "dialog/show/dialog_message_texts.h"

namespace {

constexpr WORD kHasDefId = 0x534B;  // DC_HASDEFID
constexpr WPARAM kScClose = 0xF060;

DlgFrame* FrameOf(HWND hwnd) { return reinterpret_cast<DlgFrame*>(GetWindowLongPtrA(hwnd, DWLP_USER)); }

// A dialog procedure returns only whether it handled the message; the value for the sender goes
// through DWLP_MSGRESULT.
INT_PTR Answer(HWND hwnd, LRESULT result) {
    SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}

// The name of the control that owns the focus; the text stays valid while the
// control exists, which the caller's SendMessage outlives only by its copy.
const char* FocusedControlName() {
    CtrlListItem* control = ControlOfWindow(GetFocus());
    return control ? control->Name().c_str() : "";
}

BOOL OnInitDialog(HWND hwnd, DlgFrame& frame) {
    frame.window = hwnd;
    // The procedure finds its frame before the root page exists: the page's
    // creation already routes messages here.
    SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(&frame));
    // Four template units make one grid unit of the size, so width - 2 leaves out 8 units, the 4
    // at x and 4 on the right, and height - 1 leaves out 4, the 2 at y and 2 below.
    HWND root = CreatePageWindow(frame, Const::Root, nullptr, 4, 2, static_cast<uint16_t>(frame.width - 2),
                                 static_cast<uint16_t>(frame.height - 1), 0);
    frame.imeApplied = 0;
    // Destroying the window sends WM_DESTROY here at once; the frame is already in DWLP_USER, so
    // it is detached and the loop gets its quit.
    if (!root) DestroyWindow(hwnd);
    return FALSE;
}

void ShowMessageBox(HWND hwnd, DlgFrame& frame, WPARAM wParam, LPARAM lParam, bool question) {
    std::string text;
    if (!TakeDialogMessageText(wParam, text)) return;
    if (question) {
        int answer = MessageBoxA(hwnd, text.c_str(), "確認", MB_ICONQUESTION | MB_YESNO);
        // Both codes are packed in lParam: with 0x00060005, Yes queues "6" and No queues "5".
        QueueNotification(frame, answer == IDYES ? HIWORD(lParam) : LOWORD(lParam));
    } else if (MessageBoxA(hwnd, text.c_str(), "メッセージ", MB_ICONINFORMATION) == IDOK) {
        QueueNotification(frame, static_cast<unsigned long>(lParam));
    }
}

}  // namespace

void QueueNotification(DlgFrame& frame, unsigned long code) {
    if (frame.closed) return;
    char text[24];
    std::snprintf(text, sizeof text, "%lu", code);
    frame.Owner()->PostNotify(StringBuffer(text));
}

bool DetachFrame(DlgFrame& frame) {
    HWND window = frame.window;
    bool any = window != nullptr;
    if (window) {
        HWND parent = GetParent(window);
        if (parent && IsWindow(parent)) SetForegroundWindow(parent);
    }
    frame.window = nullptr;
    for (int i = 0; i < frame.PageCount(); ++i) {
        DlgPage* page = frame.PageAt(i);
        page->pendingShows.clear();
        if (!page->window) continue;
        any = true;
        for (const auto& control : page->Controls()) control->DetachWindows();
        page->window = nullptr;
        page->visible = 0;
    }
    return any;
}

INT_PTR FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return OnInitDialog(hwnd, *reinterpret_cast<DlgFrame*>(lParam));
    DlgFrame* frame = FrameOf(hwnd);
    if (!frame) return FALSE;
    TOV_CHECK_DIALOG_THREAD(*frame);
    switch (message) {
    case WM_DESTROY:
        // A second WM_DESTROY (the real one after ENDDIALOG's) finds the frame
        // detached already and must not post another quit.
        if (DetachFrame(*frame)) PostQuitMessage(0);
        return Answer(hwnd, 0);
    case WM_CLOSE:
        // Sent, not posted: the notification must be queued before closed is set, because
        // QueueNotification drops whatever comes afterwards. A repeated WM_CLOSE therefore queues
        // nothing.
        SendMessageA(hwnd, DLGM_NOTIFY, 0, 0);
        frame->closed = 1;
        return FALSE;
    case WM_COMMAND: {
        WORD id = LOWORD(wParam);
        // The high byte of a child's id is its page's index plus one: 0x0203 goes to page 1. Ids
        // below 0x100 are left for IDOK and IDCANCEL.
        if (id >> 8) {
            DlgPage* page = frame->PageAt((id >> 8) - 1);
            if (page && page->window) PostMessageA(page->window, WM_COMMAND, wParam, lParam);
            return TRUE;
        }
        if (id == IDOK)
            PostMessageA(hwnd, DLGM_NOTIFY, 1, 0);
        else if (id == IDCANCEL)
            PostMessageA(hwnd, DLGM_NOTIFY, 0, 0);
        else
            return FALSE;
        return TRUE;
    }
    case WM_SYSCOMMAND:
        if (wParam != kScClose) return FALSE;
        SendMessageA(hwnd, DLGM_NOTIFY, 0, 0);
        return TRUE;
    case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(frame->bgBrush.Get());
    case DM_GETDEFID: {
        uint16_t id = kNoCode;
        if (frame->window)
            if (DlgPage* root = frame->FindPage(Const::Root)) id = root->GetPageDefaultId();
        // Without a default button on the root page Enter still arrives as IDOK, which WM_COMMAND
        // turns into notification 1.
        if (id == kNoCode) id = IDOK;
        return Answer(hwnd, MAKELONG(id, kHasDefId));
    }
    case DM_SETDEFID: return TRUE;
    case DLGM_SHOWMESSAGE:
    case DLGM_SHOWQUESTION: ShowMessageBox(hwnd, *frame, wParam, lParam, message == DLGM_SHOWQUESTION); return TRUE;
    case DLGM_NOTIFY: QueueNotification(*frame, static_cast<uint16_t>(wParam)); return TRUE;
    case DLGM_GETFOCUSEDCTRL: return Answer(hwnd, reinterpret_cast<LRESULT>(FocusedControlName()));
    case DLGM_SETFOCUSEDCTRL: frame->ApplyFocus(); return TRUE;
    case DLGM_RUNCALL: frame->RunPendingCall(); return Answer(hwnd, 0);
    default: return FALSE;
    }
}
