/*
 * Opens, closes or leaves alone a window's IME when a field gets the focus. The field's own mode
 * goes before the dialog's, and two flags remember earlier focus for the modes that act once.
 */
#include "dialog/ime_focus.h"

#include <imm.h>

#include "dialog/dlg_frame.h"

namespace {

// A window's input context, borrowed with ImmGetContext for a scope.
class ImeContext {
public:
    explicit ImeContext(HWND window) : window_(window), context_(ImmGetContext(window)) {}
    ~ImeContext() {
        if (context_) ImmReleaseContext(window_, context_);
    }
    ImeContext(const ImeContext&) = delete;
    ImeContext& operator=(const ImeContext&) = delete;
    HIMC Get() const { return context_; }

private:
    HWND window_;
    HIMC context_;
};

// Opens or closes the window's IME; the status is set only when it differs.
void SetImeOpen(HWND window, bool open, bool onlyFirstFocus, int focusSeen) {
    if (onlyFirstFocus && focusSeen) return;
    ImeContext context(window);
    // A window without an input context is skipped.
    if (!context.Get()) return;
    bool isOpen = ImmGetOpenStatus(context.Get()) != FALSE;
    if (isOpen != open) ImmSetOpenStatus(context.Get(), open ? TRUE : FALSE);
}

}  // namespace

void ApplyImeOnFocus(HWND window, int imeState, int& focusSeen, DlgFrame* dialog) {
    int d = dialog ? dialog->imeMode : 0;
    // With dialog mode 3, the first field opens the IME and sets imeApplied; the next field with
    // state 0 then gets 0 here and changes nothing.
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
    // Set last, because the decisions above need the old values.
    focusSeen = 1;
    if (dialog) dialog->imeApplied = 1;
}
