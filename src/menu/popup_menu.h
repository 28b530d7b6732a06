#pragma once
// Showing a named menu: a thread of its own owns a hidden full-screen window
// of the class "TovelkaDLLWndClass" and the popup; the caller's thread waits
// for it and reads the choice from the show itself, never from the
// notification queue, which a shown dialog's notifications share.
#include <windows.h>

#include "base/string_buffer.h"

class MenuList;
class SessionInstance;

// Where the menu opens: a screen point, or an offset from the mouse cursor
// taken when the menu opens.
struct MenuPoint {
    int x = 0;
    int y = 0;
    bool fromCursor = false;
};

// MENUEX's point: the caret of window's thread (or of window) plus dx, dy;
// without a usable window an offset from the cursor.
MenuPoint MenuPointFor(HWND window, int dx, int dy);

// Shows the menu of that name and waits for the choice: "name:position" of
// the chosen command item (the sub-menu's own name for an item in a
// sub-menu), "0" when dismissed, "!" when it could not be shown.
StringBuffer ShowPopupMenu(SessionInstance& session, const StringBuffer& name, const MenuPoint& point);

// Command identifiers given to one show: more command items than this are
// shown greyed, as they could not be told apart.
constexpr int kMaxMenuCommands = 0xFFFF;
