#include "dialog/simple_ctrl.h"

#include "dialog/control_font.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "dialog/template_writer.h"

SimpleCtrl::SimpleCtrl(int type, const StringBuffer& name, const StringBuffer& text, WORD classAtom, DWORD style,
                       DWORD exStyle, const StringBuffer& windowText)
    : CtrlListItem(type, name, text, 1) {
    AddRecord(classAtom, style, exStyle, windowText);
}

SimpleCtrl::SimpleCtrl(int type, const StringBuffer& name, const StringBuffer& text, const char* className,
                       DWORD style, DWORD exStyle, const StringBuffer& windowText)
    : CtrlListItem(type, name, text, 1) {
    AddRecord(className, style, exStyle, windowText);
}

HWND SimpleCtrl::GetWindow(int) { return MainRecord().Window(); }

int SimpleCtrl::GetTemplateSize() { return MainRecord().TemplateSize(); }

ItemRect SimpleCtrl::TemplateRect() const {
    const Cell& c = GetCell();
    return {static_cast<uint16_t>(4 * c.x + 1), static_cast<uint16_t>(4 * c.y + 1), static_cast<uint16_t>(4 * c.cx - 2),
            static_cast<uint16_t>(4 * c.cy - 2)};
}

DWORD SimpleCtrl::TemplateStyle() const { return MainRecord().style; }

int SimpleCtrl::WriteTemplate(TemplateWriter& writer) {
    ItemRect r = TemplateRect();
    writer.SetRect(r.x, r.y, r.cx, r.cy);
    MainRecord().WriteTemplateItem(writer, writer.TakeId(), TemplateStyle());
    return 1;
}

int SimpleCtrl::Enable(int enable, int remember) {
    int applied = EffectiveEnable(enable, remember);
    if (HWND hwnd = MainRecord().Window()) EnableWindow(hwnd, applied);
    return 1;
}

int SimpleCtrl::Show(int show) {
    if (HWND hwnd = MainRecord().Window()) ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return 1;
}

int SimpleCtrl::HasCtrlId(uint16_t id) { return MainRecord().ctrlId == id; }

int SimpleCtrl::SetString(const StringBuffer& text) {
    MainRecord().windowText = text;
    ApplyToWindow();
    return 1;
}

StringBuffer SimpleCtrl::GetString() {
    if (IsAttached()) ReadFromWindow();
    return MainRecord().windowText;
}

int SimpleCtrl::Attach(HWND dialog) { return MainRecord().Attach(dialog) ? 1 : 0; }

int SimpleCtrl::Detach() {
    MainRecord().Detach();
    return 1;
}

int SimpleCtrl::ApplyTextAndFont() {
    WindowRecord& record = MainRecord();
    HWND hwnd = record.Window();
    if (!hwnd) return 1;
    SetWindowTextA(hwnd, record.windowText.c_str());
    if (record.fontDirty) ApplyFont(record, DialogFaceOf(*this));
    return 1;
}

int SimpleCtrl::ApplyToWindow() { return ApplyTextAndFont(); }

int SimpleCtrl::ReadFromWindow() {
    WindowRecord& record = MainRecord();
    HWND hwnd = record.Window();
    if (!hwnd) return 1;
    if (!IsWindow(hwnd)) return 0;
    record.windowText = ReadWindowText(hwnd);
    return 1;
}

HBRUSH SimpleCtrl::RenewBrush(COLORREF color) {
    WindowRecord& record = MainRecord();
    record.bgBrush.Reset(CreateSolidBrush(color));
    return record.bgBrush.Get();
}

HBRUSH SimpleCtrl::OnCtlColor(HWND hwnd, UINT, HDC dc) {
    if (!IsWindowEnabled(hwnd)) return nullptr;
    COLORREF color = bgColorSet_ ? bgColor_ : GetBkColor(dc);
    HBRUSH brush = RenewBrush(color);
    SetTextColor(dc, MainRecord().textColor);
    SetBkColor(dc, color);
    return brush;
}

COLORREF SimpleCtrl::ButtonBackground() const {
    if (bgColorSet_) return bgColor_;
    DlgPage* page = Page();
    if (page && page->bgBrush) return page->bgColor;
    return GetSysColor(COLOR_BTNFACE);
}

StringBuffer DialogFaceOf(const CtrlListItem& control) {
    DlgPage* page = control.Page();
    if (!page || !page->Owner()) return StringBuffer();
    return page->Owner()->fontFace;
}
