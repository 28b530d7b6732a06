#pragma once
#include <windows.h>

class DlgFrame;

// The IME rule of a text field that has just got the focus.  imeState 0
// follows the dialog's mode; 1 opens the IME, 2 closes it, 3 and 4 do the same
// only on the first focus after the state was set or the field was attached
// (focusSeen 0).  A dialog mode above 2 counts only until some control of the
// dialog has had the focus.  Afterwards focusSeen is 1 and the dialog notes
// that a control has had the focus.  dialog may be null (a control on no page).
void ApplyImeOnFocus(HWND window, int imeState, int& focusSeen, DlgFrame* dialog);
