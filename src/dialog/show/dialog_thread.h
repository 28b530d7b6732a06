#pragma once
#include <windows.h>

#include "base/string_buffer.h"

class SessionInstance;

// How long the host's thread waits for the dialog thread: for its start
// handshake, for it to end after ENDDIALOG (or at unload), and for a message
// sent to its frame.  A thread that takes longer is taken for hung: the call
// answers failure and the thread is stopped, so that the editor never hangs
// on a dialog.
namespace DialogWait {
constexpr DWORD kStartMs = 20000;
constexpr DWORD kEndMs = 5000;
}  // namespace DialogWait

// The shown dialog's thread is a UiThread in the session's dialog-thread slot:
// it creates the frame window, answers the start handshake, and runs the
// frame's message loop until the frame is told to go.

// SHOWDIALOG: 1 when the dialog is shown.
int ShowDialog(SessionInstance& session, HWND owner, int topmost);
// ENDDIALOG: 1 when the thread ended with exit code 0.
int EndDialog(SessionInstance& session);
// WAITCTRLNOTIFY: the oldest notification, "" on time-out or when not shown.
StringBuffer WaitCtrlNotify(SessionInstance& session, int milliseconds);
