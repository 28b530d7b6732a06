#pragma once
#include <windows.h>

// Ctrl+Tab in a tab control moves to another tab: the key is handed to the
// control with the focus when it is a TAB control.  True when the message
// was consumed and must not be dispatched.
bool CtrlTabHookConsumes(HWND frame, const MSG& message);
