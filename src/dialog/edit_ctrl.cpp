/*
 * Gives the edit kinds their window style, row height and two extra properties on top of
 * SimpleCtrl. The type picks the style once, in the constructor. After that, "auto_h_scroll" lives
 * as a bit of the main record's style and "select_on_focused" as a plain flag, and any other
 * property name goes on to the base class.
 */
#include "dialog/edit_ctrl.h"

#include "dialog/control_type_table.h"

namespace {

DWORD EditStyleOf(int type) {
    constexpr DWORD kEdit = 0x50830000;  // WS_CHILD|WS_VISIBLE|WS_BORDER|WS_GROUP|WS_TABSTOP
    switch (type) {
    case CtrlType::MlEdit:
        return kEdit | WS_VSCROLL | ES_WANTRETURN | ES_AUTOVSCROLL | ES_MULTILINE;
    case CtrlType::PwdEdit:
        return kEdit | ES_PASSWORD;
    default:
        return kEdit;
    }
}

}  // namespace

EditCtrl::EditCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : SimpleCtrl(type, name, text, ClassAtom::Edit, EditStyleOf(type), 0, text) {}

HWND EditCtrl::GetFocusWindow() { return MainRecord().Window(); }

// A requested height of 3 gives 2 * 3 + 2 = 8; no request (0) gives 4.
int EditCtrl::GetHeight() { return RequestedHeight() ? 2 * RequestedHeight() + 2 : 4; }

ItemRect EditCtrl::TemplateRect() const { return CellRect(2, 4); }

int EditCtrl::SetExProperty(const StringBuffer& name, const StringBuffer& value) {
    if (name == "select_on_focused") {
        selectAllOnFocus = value == "true" ? 1 : 0;
        return 1;
    }
    if (name == "auto_h_scroll") {
        // Takes effect when the template is next built.
        DWORD& style = MainRecord().style;
        // Only this one bit changes, so the style bits chosen by type stay.
        style = value == "true" ? style | ES_AUTOHSCROLL : style & ~static_cast<DWORD>(ES_AUTOHSCROLL);
        return 1;
    }
    return SimpleCtrl::SetExProperty(name, value);
}

StringBuffer EditCtrl::GetExProperty(const StringBuffer& name) {
    if (name == "select_on_focused") return StringBuffer(selectAllOnFocus ? "true" : "false");
    if (name == "auto_h_scroll") return StringBuffer((MainRecord().style & ES_AUTOHSCROLL) ? "true" : "false");
    return SimpleCtrl::GetExProperty(name);
}
