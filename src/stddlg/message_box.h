#pragma once
// MSGBOX: a system message box for the macro, optionally closed by itself
// after a time-out.
#include <windows.h>

#include "base/string_buffer.h"

class SessionInstance;

struct MessageBoxRequest {
    StringBuffer text;
    StringBuffer caption;
    UINT type = MB_OK;    // buttons (0x7), icon (0x70), default button (0x300)
    DWORD timeoutMs = 0;  // 0: none
};

// The head of a text that a system message box can take whole, cut at a
// character boundary.  The system widens a box's texts into counted strings
// of at most 65,535 bytes, terminator included; a longer one fails to widen
// and the box goes on with an uninitialised string, shown empty and freed
// as if it were a heap block (MessageBoxLimitTest shows it).
StringBuffer BoxText(const StringBuffer& text);

// The answer of a box closed by its time-out.
constexpr int kMessageBoxTimedOut = -1;

// Reads the option items ("-b yesno -i question -d no -t 5").  Only items
// beginning with "-" or "/" count, by their second byte; "b", "i", "d" and
// "t" take the next item as their value and are ignored without one; later
// options override earlier ones.  A time-out in seconds that is not
// positive means none; a huge one is held at the longest the system waits.
MessageBoxRequest ReadMessageBoxRequest(const StringBuffer& text, const StringBuffer& options,
                                        const StringBuffer& caption);

// The answer word of a box's result: "ok", "cancel", ... ; "" after a
// time-out; "!" for a failure.
StringBuffer MessageBoxAnswerWord(int answer);

// Shows the box and gives the keyboard back to the window that had it.  On
// the calling thread without a time-out; with one, on a thread of its own
// that closes the box when the time is up, while the caller waits.
StringBuffer RunMessageBox(SessionInstance& session, const MessageBoxRequest& request);
