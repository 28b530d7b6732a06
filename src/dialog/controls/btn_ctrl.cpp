/*
 * Implements push buttons, check boxes and single radio buttons, including their messages and
 * their checked state. CheckCtrl keeps that state in a field: SetState stores it and pushes it to
 * the window through ApplyToWindow, while GetState refreshes it from the window first when the
 * control is attached. Neighbouring radio buttons on a page act as one run, for the group style as
 * well as for the focus.
 */
#include "dialog/controls/btn_ctrl.h"
#include "dialog/window_styles.h"

#include "dialog/arg_list.h"
#include "dialog/control_type_table.h"
#include "dialog/dlg_page.h"
#include "text/int_reading.h"

namespace {

DWORD ButtonStyleOf(int type) { return type == CtrlType::DefButton ? Style::kDefButton : Style::kButton; }

}  // namespace

BtnCtrl::BtnCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : BtnCtrl(type, name, text, ButtonStyleOf(type)) {}

BtnCtrl::BtnCtrl(int type, const StringBuffer& name, const StringBuffer& text, DWORD style)
    : SimpleCtrl(type, name, text, ClassAtom::Button, style, 0, text) {}

HWND BtnCtrl::GetFocusWindow() { return MainRecord().Window(); }

uint16_t BtnCtrl::GetDefaultId() { return DefaultPushButtonId(); }

int BtnCtrl::GetHeight() { return RequestedHeight() ? 4 * RequestedHeight() : 4; }

// A click is reported with the notify code for 0; other button notifications give kNoCode.
uint16_t BtnCtrl::OnCommand(WPARAM wParam, LPARAM) { return HIWORD(wParam) == BN_CLICKED ? NotifyCode(0) : kNoCode; }

HBRUSH BtnCtrl::OnCtlColor(HWND hwnd, UINT message, HDC dc) {
    // A disabled button gets null before its device context is touched.
    if (!IsWindowEnabled(hwnd)) return nullptr;
    COLORREF color = ButtonBackground();
    HBRUSH brush = BrushOf(color);
    SetTextColor(dc, MainRecord().textColor);
    SetBkColor(dc, color);
    return message == WM_CTLCOLORBTN ? brush : nullptr;
}

// --- CheckCtrl ---

CheckCtrl::CheckCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : BtnCtrl(type, name, text, type == CtrlType::RdBtn ? Style::kRdBtn : Style::kCheck) {}

HBRUSH CheckCtrl::OnCtlColor(HWND hwnd, UINT message, HDC dc) {
    // Windows sends WM_CTLCOLORSTATIC for check boxes and radio buttons, for which the base would
    // return null. Passing WM_CTLCOLORBTN instead gets the brush, and the real message is tested
    // afterwards.
    HBRUSH brush = BtnCtrl::OnCtlColor(hwnd, WM_CTLCOLORBTN, dc);
    return message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN ? brush : nullptr;
}

DWORD CheckCtrl::TemplateStyle() const {
    DWORD style = MainRecord().style;
    if (Type() == CtrlType::RdBtn) {
        CtrlListItem* previous = PreviousOnPage();
        // With a check box followed by three radio buttons, the first radio button keeps WS_GROUP
        // and the other two lose it, so Windows treats the three as one group.
        if (previous && previous->Type() == CtrlType::RdBtn) style &= ~static_cast<DWORD>(WS_GROUP);
    }
    return style;
}

bool CheckCtrl::IsChecked() {
    if (HWND hwnd = MainRecord().Window()) return SendMessageA(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
    return state != 0;
}

// Focus for a radio button goes to the checked member of its run. With A, B and C in a row and C
// checked, asking A finds nothing backwards, then passes B and returns C's window. If none is
// checked, the button's own window is the answer.
HWND CheckCtrl::GetFocusWindow() {
    HWND own = MainRecord().Window();
    DlgPage* page = Page();
    if (Type() != CtrlType::RdBtn || !page || IsChecked()) return own;
    int at = page->IndexOf(this);
    // The checked member of the run: backwards first, then forwards.
    for (int step : {-1, 1}) {
        for (int i = at + step;; i += step) {
            auto* other = dynamic_cast<CheckCtrl*>(page->ControlAt(i));
            if (!other || other->Type() != CtrlType::RdBtn) break;
            if (other->IsChecked()) return other->MainRecord().Window();
        }
    }
    return own;
}

int CheckCtrl::SetState(CmdLineParser& args) {
    // Any number other than 0 counts as checked, so "5" is stored as 1; a missing argument reads
    // as "".
    state = ReadDecimalInt(ArgAt(args, 0).c_str()) != 0 ? 1 : 0;
    ApplyToWindow();
    return 1;
}

StringBuffer CheckCtrl::GetState() {
    if (IsAttached()) ReadFromWindow();
    return StringBuffer(state ? "1" : "0");
}

int CheckCtrl::ApplyToWindow() {
    ApplyTextAndFont();
    // Without a window the state just stays in the field, and the result is still 1.
    if (HWND hwnd = MainRecord().Window()) SendMessageA(hwnd, BM_SETCHECK, state ? BST_CHECKED : BST_UNCHECKED, 0);
    return 1;
}

int CheckCtrl::ReadStateFromWindow(HWND window) {
    // Only BST_CHECKED gives 1; an indeterminate box reads as 0.
    state = SendMessageA(window, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    return 1;
}
