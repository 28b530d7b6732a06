#include "dialog/control_type_table.h"

#include <cstring>

const ControlTypeRow kControlTypeTable[] = {
    {8, "NULLCTRL", CtrlType::NullCtrl},
    {6, "BUTTON", CtrlType::Button},
    {9, "DEFBUTTON", CtrlType::DefButton},
    {13, "REFFILEBUTTON", CtrlType::RefFileButton},
    {12, "REFDIRBUTTON", CtrlType::RefDirButton},
    {14, "REFCOLORBUTTON", CtrlType::RefColorButton},
    {13, "REFFONTBUTTON", CtrlType::RefFontButton},
    {4, "LIST", CtrlType::List},
    {5, "CHECK", CtrlType::Check},
    {5, "RDBTN", CtrlType::RdBtn},
    {5, "RADIO", CtrlType::Radio},
    {4, "EDIT", CtrlType::Edit},
    {6, "MLEDIT", CtrlType::MlEdit},
    {7, "PWDEDIT", CtrlType::PwdEdit},
    {5, "COMBO", CtrlType::Combo},
    {7, "CMBLIST", CtrlType::CmbList},
    {4, "TEXT", CtrlType::Text},
    {4, "SPIN", CtrlType::Spin},
    {5, "TRACK", CtrlType::Track},
    {5, "HLINE", CtrlType::HLine},
    {5, "VLINE", CtrlType::VLine},
    {4, "TREE", CtrlType::Tree},
    {5, "LVIEW", CtrlType::LView},
    {7, "CHKLIST", CtrlType::ChkList},
    {5, "FRAME", CtrlType::Frame},
    {5, "GROUP", CtrlType::Group},
    {3, "TAB", CtrlType::Tab},
    {8, "OKCANCEL", CtrlType::OkCancel},
    {7, "NEWPAGE", CtrlType::NewPage},
    {9, "NEWCOLUMN", CtrlType::NewColumn},
    {0, "UNKNOWN", CtrlType::Unknown},
};

int LookupControlType(const StringBuffer& word) {
    if (word.IsEmpty()) return CtrlType::Unknown;
    StringBuffer upper(word);
    upper.ToUpperAscii();
    const int length = upper.Length();
    const ControlTypeRow* row = kControlTypeTable;
    for (; row->length != 0; ++row) {
        if (row->length == length && std::memcmp(row->word, upper.c_str(), static_cast<size_t>(length)) == 0)
            return row->id;
    }
    return row->id;
}
