#pragma once
// The texts SHOWMESSAGE and SHOWQUESTION hand to the shown dialog's thread.
// The window message carries a ticket, not the text: a message the dialog
// never handles (it closed first) leaves nothing behind but an entry that
// the next post, or the library's unload, drops.
#include <windows.h>

#include <string>

#include "base/string_buffer.h"

// Keeps the text for window and posts message (wParam = the ticket) to it;
// the result of PostMessageA, 0 when nothing was posted.
BOOL PostDialogMessageText(HWND window, UINT message, LPARAM lParam, const StringBuffer& text);
// On the dialog's thread: takes the text of a ticket out of the store; false
// when there is none (already taken, or dropped).
bool TakeDialogMessageText(WPARAM ticket, std::string& text);
// Texts waiting in the store.
size_t PendingDialogMessageTexts();
