/*
 * Turns Ctrl+Tab into a TCN_KEYDOWN notification for the focused tab control, before dialog
 * navigation can take the key.
 */
#include "dialog/show/ctrl_tab_hook.h"

#include "dialog/control_type_table.h"
#include "dialog/ctrl_list_item.h"
#include "dialog/window_record.h"

bool CtrlTabHookConsumes(HWND frame, const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
    if (!(GetKeyState(VK_CONTROL) & 0x8000)) return false;
    CtrlListItem* control = ControlOfWindow(GetFocus());
    if (!control || control->Type() != CtrlType::Tab) return false;
    NMTCKEYDOWN key = {};
    key.hdr.hwndFrom = frame;
    key.hdr.idFrom = 0;
    key.hdr.code = TCN_KEYDOWN;
    key.wVKey = VK_TAB;
    key.flags = static_cast<UINT>(message.lParam);
    // No result is looked at: the key counts as consumed whatever the control does.
    control->ForwardNotify(0, &key.hdr);
    return true;
}
