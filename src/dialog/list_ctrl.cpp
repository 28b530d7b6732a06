/*
 * Sets up list boxes and combo boxes on the shared item-list base. Each kind passes its window
 * class, style and message table to one constructor, so code that sends through the table can
 * serve both.
 */
#include "dialog/list_ctrl.h"

#include "dialog/control_type_table.h"

namespace {

// Both tables are filled by position, so their entries must keep the same order.
const ListMessages kListBoxMessages = {LB_ADDSTRING,  LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_SETCURSEL,
                                       LB_GETCURSEL,  LB_SETITEMDATA,  LB_GETITEMDATA,  LB_ERR};
const ListMessages kComboBoxMessages = {CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_SETCURSEL,
                                        CB_GETCURSEL, CB_SETITEMDATA,  CB_GETITEMDATA,  CB_ERR};

// WS_CHILD|WS_VISIBLE|WS_BORDER|WS_VSCROLL|WS_GROUP|WS_TABSTOP|LBS_NOTIFY|LBS_SORT|LBS_NOINTEGRALHEIGHT
constexpr DWORD kListStyle = 0x50A30103;
// WS_CHILD|WS_VISIBLE|WS_BORDER|WS_VSCROLL|WS_GROUP|WS_TABSTOP|CBS_SORT|CBS_AUTOHSCROLL
constexpr DWORD kComboStyle = 0x50A30140;

}  // namespace

ListCtrl::ListCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : ListCtrl(type, name, text, ClassAtom::ListBox, kListStyle, kListBoxMessages) {}

ListCtrl::ListCtrl(int type, const StringBuffer& name, const StringBuffer& text, WORD classAtom, DWORD style,
                   const ListMessages& kind)
    : HasListCtrl(type, name, text, classAtom, style, 0, text), messages(kind) {}

HWND ListCtrl::GetFocusWindow() { return MainRecord().Window(); }

ItemRect ListCtrl::TemplateRect() const { return CellRect(2, 6); }

// --- ComboCtrl ---

ComboCtrl::ComboCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : ListCtrl(type, name, text, ClassAtom::ComboBox,
               kComboStyle | (type == CtrlType::Combo ? CBS_DROPDOWN : CBS_DROPDOWNLIST), kComboBoxMessages),
      editable(type == CtrlType::Combo ? 1 : 0) {}

// The grid height is fixed at 4 whatever the items or the requested height; those count only in
// TemplateRect.
int ComboCtrl::GetHeight() { return 4; }

ItemRect ComboCtrl::TemplateRect() const {
    uint16_t h = RequestedHeight();
    ItemRect r = CellRect(2, 0);
    // Here cy is set apart from the cell height: a requested 5 gives 42, and with none requested
    // three items give 50.
    r.cy = h ? static_cast<uint16_t>(8 * h + 2) : static_cast<uint16_t>(8 * ItemCount() + 26);
    return r;
}
