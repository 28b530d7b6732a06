/*
 * Implements push buttons and, derived from them, check boxes and single radio buttons. The
 * constructors turn the control type into a window style and pass it down to SimpleCtrl. Radio
 * buttons standing next to each other on a page form one run: TemplateStyle marks where it starts,
 * and GetFocusWindow searches it for the checked member.
 */
#include "dialog/btn_ctrl.h"

#include "dialog/control_type_table.h"
#include "dialog/dlg_page.h"

namespace {

constexpr DWORD kButtonStyle = 0x50030000;  // WS_CHILD|WS_VISIBLE|WS_GROUP|WS_TABSTOP|BS_PUSHBUTTON

DWORD ButtonStyleOf(int type) { return type == CtrlType::DefButton ? kButtonStyle | BS_DEFPUSHBUTTON : kButtonStyle; }

}  // namespace

BtnCtrl::BtnCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : BtnCtrl(type, name, text, ButtonStyleOf(type)) {}

BtnCtrl::BtnCtrl(int type, const StringBuffer& name, const StringBuffer& text, DWORD style)
    : SimpleCtrl(type, name, text, ClassAtom::Button, style, 0, text) {}

HWND BtnCtrl::GetFocusWindow() { return MainRecord().Window(); }

uint16_t BtnCtrl::GetDefaultId() { return DefaultPushButtonId(); }

// A requested height of 3 gives 12; 0 counts as no request and gives 4.
int BtnCtrl::GetHeight() { return RequestedHeight() ? 4 * RequestedHeight() : 4; }

HBRUSH BtnCtrl::OnCtlColor(HWND hwnd, UINT message, HDC dc) {
    if (!IsWindowEnabled(hwnd)) return nullptr;
    COLORREF color = ButtonBackground();
    HBRUSH brush = RenewBrush(color);
    SetTextColor(dc, MainRecord().textColor);
    SetBkColor(dc, color);
    // The device context has its colours by now whatever the message, but the brush goes back for
    // WM_CTLCOLORBTN alone.
    return message == WM_CTLCOLORBTN ? brush : nullptr;
}

// --- CheckCtrl ---

CheckCtrl::CheckCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : BtnCtrl(type, name, text, type == CtrlType::RdBtn ? 0x50030009 : 0x50030003) {}

DWORD CheckCtrl::TemplateStyle() const {
    DWORD style = MainRecord().style;
    if (Type() == CtrlType::RdBtn) {
        CtrlListItem* previous = PreviousOnPage();
        // The first radio button of a run keeps WS_GROUP; a later one must lose it, since Windows
        // starts a new group at each control with that style.
        if (previous && previous->Type() == CtrlType::RdBtn) style &= ~static_cast<DWORD>(WS_GROUP);
    }
    return style;
}

// While a window exists its check mark decides; the state field answers only without one.
bool CheckCtrl::IsChecked() {
    if (HWND hwnd = MainRecord().Window()) return SendMessageA(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
    return state != 0;
}

HWND CheckCtrl::GetFocusWindow() {
    HWND own = MainRecord().Window();
    DlgPage* page = Page();
    if (Type() != CtrlType::RdBtn || !page || IsChecked()) return own;
    int at = page->IndexOf(this);
    // The checked member of the run: backwards first, then forwards.
    for (int step : {-1, 1}) {
        for (int i = at + step;; i += step) {
            auto* other = dynamic_cast<CheckCtrl*>(page->ControlAt(i));
            // The cast gives null for a control of another class, so that ends the run just as a
            // check box does.
            if (!other || other->Type() != CtrlType::RdBtn) break;
            if (other->IsChecked()) return other->MainRecord().Window();
        }
    }
    return own;
}
