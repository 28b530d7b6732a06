/*
 * Builds and drives a group box with one radio button per item. Only the group box has a window
 * record; the buttons are found by id, counted up from the box's, so WriteTemplate must hand out
 * the ids in item order. Enabling and showing go to the base class first and then to each button.
 */
#include "dialog/radio_ctrl.h"

#include <algorithm>

#include "dialog/template_writer.h"

namespace {

constexpr DWORD kGroupBoxStyle = 0x50014007;     // WS_CHILD|WS_VISIBLE|WS_TABSTOP|BS_NOTIFY|BS_GROUPBOX
constexpr DWORD kFirstButtonStyle = 0x50030009;  // ... WS_GROUP|WS_TABSTOP|BS_AUTORADIOBUTTON
constexpr DWORD kButtonStyle = 0x50010009;       // ... WS_TABSTOP|BS_AUTORADIOBUTTON

}  // namespace

RadioCtrl::RadioCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : HasListCtrl(type, name, text, ClassAtom::Button, kGroupBoxStyle, WS_EX_TRANSPARENT, text) {}

int RadioCtrl::GetWindowCount() { return 1 + ItemCount(); }

HWND RadioCtrl::GetFocusWindow() { return MainRecord().Window(); }

int RadioCtrl::GetTemplateSize() {
    int size = MainRecord().TemplateSize();
    for (const auto& item : Items()) size += 2 * item->GetText().Length() + 34;
    return size;
}

// Three grid units for each row, with one row more than there are items, plus two: 3 items and a
// requested height of 2 give 3 * 4 + 2 = 14.
int RadioCtrl::GetHeight() { return 3 * std::max<int>(RequestedHeight(), ItemCount() + 1) + 2; }

int RadioCtrl::WriteTemplate(TemplateWriter& writer) {
    const Cell& c = GetCell();
    // The buttons' ids follow the group box's without a gap.
    writer.ReserveRun(GetWindowCount());
    writer.SetRect(CellRect(2, 4));
    MainRecord().WriteTemplateItem(writer);
    int k = 0;
    for (const auto& item : Items()) {
        ++k;
        // Each button is 12 template units high and sits 12 below the one before: in a cell at x
        // 2, y 5 and 20 wide, button 2 gets x 12, y 44 and width 72.
        writer.SetRect(static_cast<uint16_t>(4 * (c.x + 1)), static_cast<uint16_t>(4 * c.y + 12 * k),
                       static_cast<uint16_t>(4 * (c.cx - 2)), 12);
        // Only the first button starts a group, which makes the buttons exclusive among themselves
        // and apart from the group box.
        writer.AppendItem(k == 1 ? kFirstButtonStyle : kButtonStyle, 0, writer.TakeId(), ClassAtom::Button, nullptr,
                          item->GetText());
    }
    return 1;
}

HWND RadioCtrl::ButtonWindow(int k) const {
    if (!dialog_ || !MainRecord().Window() || k < 1 || k > ItemCount()) return nullptr;
    return GetDlgItem(dialog_, MainRecord().ctrlId + k);
}

int RadioCtrl::Enable(int enable, int remember) {
    SimpleCtrl::Enable(enable, remember);
    int applied = IsEnabled() != 0 && enable != 0;  // the flag is already stored when remembered
    for (int k = 1; k <= ItemCount(); ++k)
        if (HWND button = ButtonWindow(k)) EnableWindow(button, applied);
    return 1;
}

int RadioCtrl::Show(int show) {
    SimpleCtrl::Show(show);
    for (int k = 1; k <= ItemCount(); ++k)
        if (HWND button = ButtonWindow(k)) ShowWindow(button, show ? SW_SHOW : SW_HIDE);
    return 1;
}

int RadioCtrl::HasCtrlId(uint16_t id) {
    uint16_t first = MainRecord().ctrlId;
    // The sum is an int, so the upper bound does not wrap at 16 bits.
    return id >= first && id <= first + ItemCount();
}

int RadioCtrl::Attach(HWND dialog) {
    // Cleared first, so that after a failed attach ButtonWindow finds nothing.
    dialog_ = nullptr;
    if (!SimpleCtrl::Attach(dialog)) return 0;
    dialog_ = dialog;
    // ButtonWindow needs dialog_, so this loop must come after it is set.
    for (int k = 1; k <= ItemCount(); ++k) SubclassForwarding(ButtonWindow(k), this);
    return 1;
}

HBRUSH RadioCtrl::OnCtlColor(HWND hwnd, UINT, HDC dc) {
    if (!IsWindowEnabled(hwnd)) return nullptr;
    COLORREF color = ButtonBackground();
    SetTextColor(dc, MainRecord().textColor);
    SetBkColor(dc, color);
    return nullptr;
}
