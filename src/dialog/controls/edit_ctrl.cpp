/*
 * Runs the single-line, multi-line and password edits on one edit window. Text is stored with "\n"
 * breaks, and ApplyToWindow and ReadFromWindow convert it on the way to and from the window.
 * SetState stores an IME mode while GetState returns the number the text begins with, so the two
 * are not a pair. The mode takes effect in OnCommand, when the window gains the focus.
 */
#include "dialog/controls/edit_ctrl.h"
#include "dialog/window_styles.h"

#include "dialog/arg_list.h"
#include "dialog/control_type_table.h"
#include "dialog/dlg_page.h"
#include "dialog/ime_focus.h"
#include "text/int_reading.h"

namespace {

DWORD EditStyleOf(int type) {
    switch (type) {
    case CtrlType::MlEdit: return Style::kMlEdit;
    case CtrlType::PwdEdit: return Style::kPwdEdit;
    default: return Style::kEdit;
    }
}

// Plain comparisons keep the result independent of the locale and defined for negative char
// values.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Works on the characters, so no integer type limits the length: " -007x" gives "-7". The sign is
// added only once a significant digit is found, so "-0" gives "0", as do "" and "+5".
StringBuffer LeadingNumberText(const StringBuffer& text) {
    const char* p = text.c_str();
    while (IsBlank(*p)) ++p;
    bool negative = *p == '-';
    if (negative) ++p;
    while (*p == '0') ++p;
    const char* digits = p;
    while (IsDigit(*p)) ++p;
    // Digits of any length are copied, so a long number keeps its value.
    if (p == digits) return StringBuffer("0");
    StringBuffer number;
    if (negative) number.AppendChar('-');
    number.AppendBytes(digits, static_cast<int>(p - digits));
    return number;
}

EditCtrl::EditCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : SimpleCtrl(type, name, text, ClassAtom::Edit, EditStyleOf(type), 0, text) {}

HWND EditCtrl::GetFocusWindow() { return MainRecord().Window(); }

// A requested height of 5 gives 12; no request gives 4, the same as a request of 1.
int EditCtrl::GetHeight() { return RequestedHeight() ? 2 * RequestedHeight() + 2 : 4; }

ItemRect EditCtrl::TemplateRect() const { return CellRect(2, 4); }

int EditCtrl::SetExProperty(const StringBuffer& name, const StringBuffer& value) {
    if (name == "select_on_focused") {
        // Any value other than "true" switches the property off.
        selectAllOnFocus = value == "true" ? 1 : 0;
        return 1;
    }
    if (name == "auto_h_scroll") {
        // Takes effect when the template is next built.
        DWORD& style = MainRecord().style;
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

int EditCtrl::SetState(CmdLineParser& args) { return SetImeState(ReadDecimalInt(ArgAt(args, 0).c_str())); }

StringBuffer EditCtrl::GetState() {
    if (IsAttached()) ReadFromWindow();
    return LeadingNumberText(MainRecord().windowText);
}

// Clearing focusSeen here and in Attach makes the next EN_SETFOCUS start from 0 with the stored
// mode.
int EditCtrl::SetImeState(int state) {
    imeState = state;
    focusSeen = 0;
    return 1;
}

int EditCtrl::GetImeState() { return imeState; }

int EditCtrl::Attach(HWND dialog) {
    focusSeen = 0;
    return SimpleCtrl::Attach(dialog);
}

int EditCtrl::ApplyToWindow() {
    WindowRecord& record = MainRecord();
    HWND hwnd = record.Window();
    if (!hwnd) return 1;
    // The breaks are widened in a copy; doing it in the stored text would add another "\r" at each
    // call.
    StringBuffer shown = record.windowText;
    shown.Replace("\n", "\r\n");
    record.ShowText(shown);
    ApplyFontIfDirty();
    return 1;
}

int EditCtrl::ReadFromWindow() {
    // The base class fetches the text first; if that fails, the stored text is not converted.
    if (!SimpleCtrl::ReadFromWindow()) return 0;
    MainRecord().windowText.Replace("\r\n", "\n");
    return 1;
}

uint16_t EditCtrl::OnCommand(WPARAM wParam, LPARAM) {
    switch (HIWORD(wParam)) {
    case EN_CHANGE: return NotifyCode(0);
    case EN_SETFOCUS: {
        HWND hwnd = MainRecord().Window();
        if (!hwnd) return kNoCode;
        DlgPage* page = Page();
        ApplyImeOnFocus(hwnd, imeState, focusSeen, page ? page->Owner() : nullptr);
        // A range of 0 to -1 selects the whole text, while a start of -1 removes the selection.
        if (selectAllOnFocus)
            SendMessageA(hwnd, EM_SETSEL, 0, -1);
        else
            SendMessageA(hwnd, EM_SETSEL, static_cast<WPARAM>(-1), 0);
        return kNoCode;
    }
    default: return kNoCode;
    }
}
