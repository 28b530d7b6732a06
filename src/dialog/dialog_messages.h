#pragma once
#include <windows.h>

#include <cstdint>

// Private window messages of script dialogs.  Their values are fixed: the
// frame, its pages and every subclassed control window answer them.
enum : UINT {
    DLGM_SHOWMESSAGE = 2027,
    DLGM_SHOWQUESTION = 2028,
    DLGM_NOTIFY = 2029,
    DLGM_GETFOCUSEDCTRL = 2030,
    DLGM_SETFOCUSEDCTRL = 2031,
    DLGM_GETCTRLOBJECT = WM_USER + 2000,  // 3024
    // Sent to the frame: run the call the host's thread is waiting on.
    DLGM_RUNCALL = WM_USER + 2001,
};

// The 16-bit value that means "no notification" and "no control id".
constexpr uint16_t kNoCode = 0xFFFF;

// COLORREF value that stands for "the default background" of pages and the frame
// (the system colour index COLOR_BTNFACE).
constexpr COLORREF kDefaultBackground = COLOR_BTNFACE;
