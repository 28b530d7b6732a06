#include "dialog/redraw_hold.h"

RedrawHold::Due RedrawHold::Change(HWND hwnd) {
    ULONGLONG now = GetTickCount64();
    lastChange_ = now;
    if (held_) return now - heldSince_ >= kLongestMs ? Due::Repaint : Due::Nothing;
    // A timer that cannot be made would leave the window unpainted: then
    // every change paints as it always did.
    if (!SetTimer(hwnd, kTimerId, kTickMs, nullptr)) return Due::Nothing;
    SendMessageA(hwnd, WM_SETREDRAW, FALSE, 0);
    held_ = true;
    heldSince_ = now;
    return Due::Nothing;
}

RedrawHold::Due RedrawHold::Tick() const {
    if (!held_) return Due::Release;
    ULONGLONG now = GetTickCount64();
    if (now - lastChange_ >= kQuietMs) return Due::Release;
    return now - heldSince_ >= kLongestMs ? Due::Repaint : Due::Nothing;
}

void RedrawHold::Paint(HWND hwnd, bool keep, bool whole) {
    if (!held_) {
        KillTimer(hwnd, kTimerId);
        return;
    }
    ULONGLONG start = GetTickCount64();
    SendMessageA(hwnd, WM_SETREDRAW, TRUE, 0);
    if (whole) {
        // Back on, the window sets its scroll bar and invalidates itself; a
        // window that would not is invalidated all the same.
        RedrawWindow(hwnd, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    } else {
        // The client area would be painted as it is shown already: under
        // load one paint of a list view costs tens of milliseconds.
        ValidateRect(hwnd, nullptr);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW);
    }
    if (keep) {
        SendMessageA(hwnd, WM_SETREDRAW, FALSE, 0);
        heldSince_ = start;
        return;
    }
    held_ = false;
    KillTimer(hwnd, kTimerId);
}

void RedrawHold::Drop(HWND hwnd) {
    if (!held_) return;
    held_ = false;
    // Only the window's own thread touches it: a dialog whose thread is gone
    // or hung is forgotten as it is.
    if (!hwnd || !IsWindow(hwnd) || GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) return;
    KillTimer(hwnd, kTimerId);
    SendMessageA(hwnd, WM_SETREDRAW, TRUE, 0);
}
