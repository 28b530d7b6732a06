#pragma once
#include <windows.h>

#include <cstdint>

class DlgFrame;

// The dialog procedure of the frame window; DWLP_USER holds the DlgFrame.
// The system calls it as Guarded<&FrameProc>, which stops any exception.
INT_PTR FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Puts the decimal text of a code into the session's queue, unless the frame
// has been closed.
void QueueNotification(DlgFrame& frame, unsigned long code);

// What the frame does when it goes away: the owner gets the foreground back,
// every control reads its last values back and lets its windows go, the
// window handles are forgotten.  Runs once per shown dialog: later calls
// find no window and do nothing.  True when there was something to detach.
bool DetachFrame(DlgFrame& frame);
