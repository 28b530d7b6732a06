/*
 * Serves a control made of a single window by keeping its text, font and colours in the object and
 * its record, and copying them to the window when there is one. Setters first let the kind read
 * the window, then change the stored values, then call ApplyToWindow; with no window the values
 * simply wait. ReadFromWindow goes the other way, text first and then the kind's own state.
 * Colours reach the window only when it paints, and HoldRedraw can put that painting off during a
 * run of changes.
 */
#include "dialog/simple_ctrl.h"

#include "base/window_text.h"
#include "color/color_table.h"
#include "color/color_text.h"
#include "dialog/arg_list.h"
#include "dialog/control_font.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "dialog/template_writer.h"
#include "frame/session_instance.h"

SimpleCtrl::SimpleCtrl(int type, const StringBuffer& name, const StringBuffer& text, WORD classAtom, DWORD style,
                       DWORD exStyle, const StringBuffer& windowText)
    : CtrlListItem(type, name, text, 1) {
    AddRecord(classAtom, style, exStyle, windowText);
}

SimpleCtrl::SimpleCtrl(int type, const StringBuffer& name, const StringBuffer& text, const char* className, DWORD style,
                       DWORD exStyle, const StringBuffer& windowText)
    : CtrlListItem(type, name, text, 1) {
    AddRecord(className, style, exStyle, windowText);
}

HWND SimpleCtrl::GetWindow(int) { return MainRecord().Window(); }

int SimpleCtrl::GetTemplateSize() { return MainRecord().TemplateSize(); }

ItemRect SimpleCtrl::TemplateRect() const { return CellRect(1, 2); }

DWORD SimpleCtrl::TemplateStyle() const { return MainRecord().style; }

int SimpleCtrl::WriteTemplate(TemplateWriter& writer) {
    writer.SetRect(TemplateRect());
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
    ReadWindowBeforeChange();
    MainRecord().windowText = text;
    ApplyToWindow();
    return 1;
}

StringBuffer SimpleCtrl::GetString() {
    // A failed read is not reported: the caller then gets whatever text the record holds.
    if (IsAttached()) ReadFromWindow();
    return MainRecord().windowText;
}

namespace {

uint8_t StyleBits(const StringBuffer& letters) {
    uint8_t bits = 0;
    for (const char* c = letters.c_str(); *c; ++c) {
        switch (*c) {
        case 'b': bits |= FontStyle::Bold; break;
        case 'i': bits |= FontStyle::Italic; break;
        case 'u': bits |= FontStyle::Underline; break;
        case 's': bits |= FontStyle::StrikeOut; break;
        default: break;
        }
    }
    return bits;
}

// "#rrggbb", or a name of the session's colour table; black when neither.
COLORREF FontColor(const StringBuffer& text) {
    SessionInstance& session = Session();
    return session.colors ? session.colors->ColorValue(text) : TextToColor(text);
}

}  // namespace

int SimpleCtrl::SetFont(CmdLineParser& args) {
    ReadWindowBeforeChange();
    if (args.Count() == 0) return 0;
    uint8_t style = StyleBits(ArgAt(args, 0));
    COLORREF color = FontColor(ArgAt(args, 1));
    StringBuffer face = ArgAt(args, 2);
    WindowRecord& record = MainRecord();
    // An unchanged spec counts as success without marking the font dirty, so repeating the same
    // call builds no new font.
    if (record.fontStyle == style && record.textColor == color && record.faceName == face) return 1;
    record.fontStyle = style;
    record.textColor = color;
    record.faceName = face;
    record.fontDirty = true;
    ApplyToWindow();
    return 1;
}

StringBuffer SimpleCtrl::GetFont() {
    const WindowRecord& record = MainRecord();
    StringBuffer text;
    static const char kLetters[] = {'b', 'i', 'u', 's'};
    // Letter n stands for bit 1 << n, so the order of kLetters must follow the FontStyle values
    // that SetFont stores.
    for (int bit = 0; bit < 4; ++bit)
        if (record.fontStyle & (1 << bit)) text.AppendChar(kLetters[bit]);
    // This comma is written even with no style letters, so the colour stays the second field, the
    // place SetFont takes it from; a face, when there is one, is the third.
    text.Append(",");
    text.Append(ColorToText(record.textColor));
    if (!record.faceName.IsEmpty()) {
        text.Append(",");
        text.Append(record.faceName);
    }
    return text;
}

int SimpleCtrl::SetExProperty(const StringBuffer& name, const StringBuffer& value) {
    ReadWindowBeforeChange();
    if (name != "bgcolor") return 0;
    bgColorSet_ = value.IsEmpty() ? 0 : 1;
    bgColor_ = value.IsEmpty() ? 0 : TextToColor(value);
    ApplyToWindow();
    // ApplyToWindow sets only text and font by default; the colour is picked up in OnCtlColor, so
    // the window has to be painted again.
    if (HWND hwnd = MainRecord().Window()) InvalidateRect(hwnd, nullptr, TRUE);
    return 1;
}

StringBuffer SimpleCtrl::GetExProperty(const StringBuffer& name) {
    if (name != "bgcolor" || !bgColorSet_) return StringBuffer();
    return ColorToText(bgColor_);
}

int SimpleCtrl::Attach(HWND dialog) { return MainRecord().Attach(dialog) ? 1 : 0; }

int SimpleCtrl::Detach() {
    redrawHold_.Drop(MainRecord().Window());
    MainRecord().Detach();
    return 1;
}

void SimpleCtrl::HoldRedraw() {
    HWND hwnd = MainRecord().Window();
    if (!hwnd) return;
    if (redrawHold_.Change(hwnd) == RedrawHold::Due::Repaint) PaintHeld(true);
}

// Paints what the hold kept back. BeforeHeldPaint is evaluated first so that it runs even at the
// end of a run, when !keep alone would ask for a whole paint; AfterHeldPaint follows once the
// painting is done. Without a hold in force neither hook is called.
void SimpleCtrl::PaintHeld(bool keep) {
    HWND hwnd = MainRecord().Window();
    if (!hwnd) return;
    if (!redrawHold_.Held()) {
        redrawHold_.Paint(hwnd, keep);
        return;
    }
    // The end of a run always paints whole.
    bool whole = BeforeHeldPaint() || !keep;
    redrawHold_.Paint(hwnd, keep, whole);
    AfterHeldPaint();
}

LRESULT SimpleCtrl::WndProc(WindowRecord& record, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only the main window's timer belongs to the hold; other messages go to the base class. A due
    // Repaint paints and keeps holding, while any other due value but Nothing paints without
    // keeping the hold.
    if (RedrawHold::IsOwnTimer(message, wParam) && &record == &MainRecord()) {
        RedrawHold::Due due = redrawHold_.Tick();
        if (due != RedrawHold::Due::Nothing) PaintHeld(due == RedrawHold::Due::Repaint);
        return 0;
    }
    return CtrlListItem::WndProc(record, hwnd, message, wParam, lParam);
}

int SimpleCtrl::ApplyTextAndFont() {
    WindowRecord& record = MainRecord();
    HWND hwnd = record.Window();
    if (!hwnd) return 1;
    record.ShowText(record.windowText);
    ApplyFontIfDirty();
    return 1;
}

void SimpleCtrl::ApplyFontIfDirty() {
    WindowRecord& record = MainRecord();
    if (record.Window() && record.fontDirty) ApplyFont(record, DialogFaceOf(*this));
}

int SimpleCtrl::ApplyToWindow() { return ApplyTextAndFont(); }

int SimpleCtrl::ReadFromWindow() {
    WindowRecord& record = MainRecord();
    HWND hwnd = record.Window();
    if (!hwnd) return 1;
    if (!IsWindow(hwnd)) return 0;
    if (!ReadWindowText(hwnd, record.windowText)) return 0;
    return ReadStateFromWindow(hwnd);
}

int SimpleCtrl::ReadStateFromWindow(HWND) { return 1; }

uint16_t SimpleCtrl::DefaultPushButtonId() const {
    const WindowRecord& record = MainRecord();
    // The button type is a number in the low bits, not a flag, so it is compared under the mask:
    // BS_AUTOCHECKBOX (3) also has the bit of BS_DEFPUSHBUTTON (1) set.
    return (record.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? record.ctrlId : kNoCode;
}

HBRUSH SimpleCtrl::BrushOf(COLORREF color) {
    WindowRecord& record = MainRecord();
    if (!record.bgBrush || brushColor_ != color) {
        record.bgBrush.Reset(CreateSolidBrush(color));
        brushColor_ = color;
    }
    return record.bgBrush.Get();
}

HBRUSH SimpleCtrl::OnCtlColor(HWND hwnd, UINT, HDC dc) {
    // No brush for a disabled window: PageProc then returns 0 and the system colours it in its
    // usual way.
    if (!IsWindowEnabled(hwnd)) return nullptr;
    COLORREF color = bgColorSet_ ? bgColor_ : GetBkColor(dc);
    HBRUSH brush = BrushOf(color);
    SetTextColor(dc, MainRecord().textColor);
    // Text is drawn on the DC's background colour, so it must match the brush or the letters would
    // stand in boxes of another colour.
    SetBkColor(dc, color);
    return brush;
}

COLORREF SimpleCtrl::ButtonBackground() const {
    if (bgColorSet_) return bgColor_;
    DlgPage* page = Page();
    // The brush tells whether the page has a colour; the value alone cannot, since 0 is a valid
    // colour, black.
    if (page && page->bgBrush) return page->bgColor;
    return GetSysColor(COLOR_BTNFACE);
}

StringBuffer DialogFaceOf(const CtrlListItem& control) {
    DlgPage* page = control.Page();
    if (!page || !page->Owner()) return StringBuffer();
    return page->Owner()->fontFace;
}

const ThemeLibrary* ActiveThemeOf(const CtrlListItem& control) {
    DlgPage* page = control.Page();
    DlgFrame* frame = page ? page->Owner() : nullptr;
    return frame && frame->ThemePaintingActive() ? frame->Theme() : nullptr;
}
