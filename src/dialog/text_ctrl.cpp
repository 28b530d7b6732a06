#include "dialog/text_ctrl.h"

#include "dialog/control_type_table.h"

TextCtrl::TextCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : SimpleCtrl(type, name, text, ClassAtom::Static, 0x5002010C, 0, text) {}

ItemRect TextCtrl::TemplateRect() const {
    const Cell& c = GetCell();
    return {static_cast<uint16_t>(4 * c.x + 1), static_cast<uint16_t>(4 * c.y + 3), static_cast<uint16_t>(4 * c.cx - 2),
            static_cast<uint16_t>(4 * c.cy - 4)};
}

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
    : SimpleCtrl(type, name, text, ClassAtom::Static, 0x50031005, 0, text) {}

uint16_t LineCtrl::GetWidth() { return Type() == CtrlType::VLine ? 1 : RequestedWidth(); }

int LineCtrl::GetHeight() { return Type() == CtrlType::HLine ? 2 : 3 * RequestedHeight(); }

ItemRect LineCtrl::TemplateRect() const {
    const Cell& c = GetCell();
    if (Type() == CtrlType::HLine)
        return {static_cast<uint16_t>(4 * c.x + 1), static_cast<uint16_t>(4 * c.y + 2),
                static_cast<uint16_t>(4 * c.cx - 2), 1};
    return {static_cast<uint16_t>(4 * c.x + 1), static_cast<uint16_t>(4 * c.y + 2), 1,
            static_cast<uint16_t>(4 * c.cy - 4)};
}
