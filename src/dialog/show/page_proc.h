#pragma once
#include <windows.h>

#include <cstdint>

#include "base/string_buffer.h"

class DlgFrame;
class DlgPage;

// The dialog procedure of a page window; DWLP_USER holds the DlgPage.
// The system calls it as Guarded<&PageProc>, which stops any exception.
INT_PTR PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Creates the window of a named page as a child of the shown frame, at x, y
// (template units; from the host window's corner when one is given) with
// size cx, cy (grid units), then the pages its controls asked for.  Null when
// the dialog is not shown, there is no such page or creation fails.
HWND CreatePageWindow(DlgFrame& frame, const StringBuffer& name, HWND host, uint16_t x, uint16_t y, uint16_t cx,
                      uint16_t cy, int inTab);
