#pragma once
#include <windows.h>

#include "base/string_buffer.h"
#include "base/thread.h"
#include "base/unique_handle.h"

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

// What the dialog thread starts with; the thread frees it.
struct DialogStartRecord {
    SessionInstance* session;
    HWND owner;
    int topmost;
    HANDLE finished;  // set by the thread as its last act (not owned here)
};

// The thread that owns a shown dialog's windows and runs its message loop.
// Besides the thread it holds an event that the thread sets once it has left
// the library's code paths that touch windows or the model.
class DialogThread : public Thread {
public:
    explicit DialogThread(DialogStartRecord* record);
    ~DialogThread() override;

    HANDLE Finished() const { return finished_.Get(); }
    // Waits up to ms for the thread to finish its work, serving messages sent
    // to this thread meanwhile (window activation from the dialog thread).
    bool AwaitFinished(DWORD ms);
    // The thread's procedure.
    static DWORD WINAPI Procedure(void* parameter);

private:
    UniqueHandle finished_;
};

// SHOWDIALOG: 1 when the dialog is shown.
int ShowDialog(SessionInstance& session, HWND owner, int topmost);
// ENDDIALOG: 1 when the thread ended with exit code 0.
int EndDialog(SessionInstance& session);
// WAITCTRLNOTIFY: the oldest notification, "" on time-out or when not shown.
StringBuffer WaitCtrlNotify(SessionInstance& session, int milliseconds);
// At unload: ends a shown dialog (its windows destroyed on their own thread)
// and lets the thread go.
void StopDialogThread(SessionInstance& session);
