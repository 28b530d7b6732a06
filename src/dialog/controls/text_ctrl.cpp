/*
 * Provides two static controls: a text label that chooses its own colours when it is painted, and
 * a horizontal or vertical line that is a cell rectangle reduced to one unit in one direction.
 */
#include "dialog/controls/text_ctrl.h"
#include "dialog/window_styles.h"

#include "dialog/control_type_table.h"
#include "dialog/theme_library.h"

TextCtrl::TextCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : SimpleCtrl(type, name, text, ClassAtom::Static, Style::kText, 0, text) {}

ItemRect TextCtrl::TemplateRect() const { return CellRect(3, 4); }

HBRUSH TextCtrl::OnCtlColor(HWND hwnd, UINT, HDC dc) {
    // For a disabled label the null answer leaves the colours to the system.
    if (!IsWindowEnabled(hwnd)) return nullptr;
    const WindowRecord& record = MainRecord();
    SetTextColor(dc, record.textColor);
    if (const ThemeLibrary* theme = ActiveThemeOf(*this); theme && !BgColorSet()) {
        // The text sits on the page's themed background.  A null answer
        // would let the system put its own colours back, so the brush is a
        // hollow one.
        theme->DrawParentBackground(hwnd, dc, nullptr);
        SetBkMode(dc, TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    COLORREF color = ButtonBackground();
    // The text background gets the same colour as the brush, so no differing boxes show behind the
    // characters.
    SetBkColor(dc, color);
    return BrushOf(color);
}

// --- LineCtrl ---

LineCtrl::LineCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : SimpleCtrl(type, name, text, ClassAtom::Static, Style::kLine, 0, text) {}

uint16_t LineCtrl::GetWidth() { return Type() == CtrlType::VLine ? 1 : RequestedWidth(); }

int LineCtrl::GetHeight() { return Type() == CtrlType::HLine ? 2 : 3 * RequestedHeight(); }

ItemRect LineCtrl::TemplateRect() const {
    ItemRect r = CellRect(2, 4);
    if (Type() == CtrlType::HLine)
        r.cy = 1;
    else
        r.cx = 1;
    return r;
}

int LineCtrl::ReadFromWindow() {
    HWND hwnd = MainRecord().Window();
    // Having no window counts as success; a handle whose window is gone gives 0.
    return !hwnd || IsWindow(hwnd) ? 1 : 0;
}
