/*
 * Creates static labels and separator lines as items of the Static class and answers their sizes
 * and template rectangles. A label's background brush lives in its main window record, while the
 * colour it was made for is kept in the control, so the two must change together.
 */
#include "dialog/text_ctrl.h"
#include "dialog/window_styles.h"

#include "dialog/control_type_table.h"

TextCtrl::TextCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : SimpleCtrl(type, name, text, ClassAtom::Static, Style::kText, 0, text) {}

ItemRect TextCtrl::TemplateRect() const { return CellRect(3, 4); }

HBRUSH TextCtrl::OnCtlColor(HWND hwnd, UINT, HDC dc) {
    if (!IsWindowEnabled(hwnd)) return nullptr;
    COLORREF color = ButtonBackground();
    WindowRecord& record = MainRecord();
    // Made once, and again only when the colour has changed since.
    if (!record.bgBrush || brushColor_ != color) {
        RenewBrush(color);
        brushColor_ = color;
    }
    SetTextColor(dc, record.textColor);
    SetBkColor(dc, color);
    return record.bgBrush.Get();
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

// A line has no value to read: 1 also covers a line not yet created, and 0 is left for a handle
// whose window is gone.
int LineCtrl::ReadFromWindow() {
    HWND hwnd = MainRecord().Window();
    return !hwnd || IsWindow(hwnd) ? 1 : 0;
}
