#pragma once
#include <windows.h>

#include "base/string_buffer.h"

// Reads a window's text into out: 1 on success (out = the text, "" for a
// window without text).  A null window or a failed read shows a message box
// on the calling thread, returns 0 and leaves out unchanged.
int ReadWindowText(HWND window, StringBuffer& out);
