#include "dialog/ime_focus.h"

#include <imm.h>

#include "dialog/dlg_frame.h"

namespace {

// Opens or closes the window's IME; the status is set only when it differs.
void SetImeOpen(HWND window, bool open, bool onlyFirstFocus, int focusSeen) {
    if (onlyFirstFocus && focusSeen) return;
    HIMC context = ImmGetContext(window);
    if (!context) return;
    bool isOpen = ImmGetOpenStatus(context) != FALSE;
    if (isOpen != open) ImmSetOpenStatus(context, open ? TRUE : FALSE);
    ImmReleaseContext(window, context);
}

}  // namespace

void ApplyImeOnFocus(HWND window, int imeState, int& focusSeen, DlgFrame* dialog) {
    int d = dialog ? dialog->imeMode : 0;
    if (d > 2 && dialog->imeApplied) d = 0;
    int c = imeState;
    if (c != 0 || d > 0) {
        if (c == 0) c = d;
        switch (c) {
        case 1: SetImeOpen(window, true, false, focusSeen); break;
        case 2: SetImeOpen(window, false, false, focusSeen); break;
        case 3: SetImeOpen(window, true, true, focusSeen); break;
        case 4: SetImeOpen(window, false, true, focusSeen); break;
        default: break;
        }
    }
    focusSeen = 1;
    if (dialog) dialog->imeApplied = 1;
}
