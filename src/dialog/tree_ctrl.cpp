#include "dialog/tree_ctrl.h"

// The creation text is not shown: the window text stays empty.
TreeCtrl::TreeCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : SimpleCtrl(type, name, text, "SysTreeView32", 0x50830037, WS_EX_CLIENTEDGE, StringBuffer()) {}

HWND TreeCtrl::GetFocusWindow() { return MainRecord().Window(); }
