/*
 * Runs a group box and one radio button per item as a single control. Only the group box has a
 * window record; the buttons are found through the dialog by ids that follow the box's, so
 * WriteTemplate's numbering carries everything else. Enable, Show and ApplyToWindow pass on to
 * each button what the base class does for the box. The state is the number of the checked button,
 * read back from the windows after a click.
 */
#include "dialog/controls/radio_ctrl.h"
#include "dialog/window_styles.h"

#include <algorithm>

#include "base/window_text.h"
#include "dialog/dialog_children.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "dialog/template_writer.h"

namespace {

constexpr DWORD kGroupBoxStyle = Style::kRadioGroup;
constexpr DWORD kFirstButtonStyle = Style::kRadioFirst;
constexpr DWORD kButtonStyle = Style::kRadioNext;

}  // namespace

RadioCtrl::RadioCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : HasListCtrl(type, name, text, ClassAtom::Button, kGroupBoxStyle, WS_EX_TRANSPARENT, text) {}

int RadioCtrl::GetWindowCount() { return 1 + ItemCount(); }

HWND RadioCtrl::GetFocusWindow() { return MainRecord().Window(); }

int RadioCtrl::GetTemplateSize() {
    int size = MainRecord().TemplateSize();
    // A caption of length 5 counts 2 * 5 + 34 = 44 bytes; template text takes two bytes per
    // character.
    for (const auto& item : Items()) size += 2 * item->GetText().Length() + 34;
    return size;
}

// With 4 items and no requested height this is 3 * 5 + 2 = 17; a request of 8 raises it to 26.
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
        // Rows are 12 units apart below the box's top: in a cell with y 2, button 1 starts at 20
        // and button 2 at 32.
        writer.SetRect(static_cast<uint16_t>(4 * (c.x + 1)), static_cast<uint16_t>(4 * c.y + 12 * k),
                       static_cast<uint16_t>(4 * (c.cx - 2)), 12);
        writer.AppendItem(k == 1 ? kFirstButtonStyle : kButtonStyle, 0, writer.TakeId(), ClassAtom::Button, nullptr,
                          item->GetText());
    }
    return 1;
}

HWND RadioCtrl::ButtonWindow(int k) const {
    if (!dialog_ || !MainRecord().Window() || k < 1 || k > ItemCount()) return nullptr;
    // If the box has id 100, button 3 is 103. Before Attach and after Detach dialog_ is null, so
    // callers get no window and skip the button.
    return DialogChild(dialog_, MainRecord().ctrlId + k);
}

int RadioCtrl::Enable(int enable, int remember) {
    SimpleCtrl::Enable(enable, remember);
    // Enabling without remembering does not override a stored disabled flag: the buttons stay
    // disabled.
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
    // The box's own id counts too: with first id 100 and 3 items, 100 to 103 belong here.
    return id >= first && id <= first + ItemCount();
}

bool RadioCtrl::Shown() const {
    DlgPage* page = Page();
    return IsAttached() || (page && page->Owner() && page->Owner()->IsShown());
}

int RadioCtrl::SetItem(CmdLineParser& item, const StringBuffer& position) {
    // The buttons are created from the template, so their number is fixed while the dialog is
    // shown; adding is refused with 0, as are deleting and resetting.
    return Shown() ? 0 : HasListCtrl::SetItem(item, position);
}

int RadioCtrl::DeleteItem(const StringBuffer& index) { return Shown() ? 0 : HasListCtrl::DeleteItem(index); }

int RadioCtrl::ResetItem() { return Shown() ? 0 : HasListCtrl::ResetItem(); }

int RadioCtrl::ChangeItem(CmdLineParser& item, const StringBuffer& index) {
    TOV_CHECK_CONTROL_THREAD(*this);
    RefreshFromWindow();
    int number = ResolveIndex(index);
    ItemData* target = ItemAt(number);
    if (!target) return 0;
    ChangeItemText(*target, item);
    // A caption can change at any time, since the number of buttons and their ids stay the same.
    if (HWND button = ButtonWindow(number)) SetWindowTextA(button, target->GetText().c_str());
    return 1;
}

int RadioCtrl::SetFocusedItem(const StringBuffer& text) { return SetStateFromText(text); }

StringBuffer RadioCtrl::GetFocusedItem() { return GetState(); }

int RadioCtrl::ApplyToWindow() {
    // Noted before ApplyTextAndFont runs, so the buttons go by the flag as it stood before that
    // call.
    bool fontChanged = MainRecord().fontDirty;
    ApplyTextAndFont();
    HFONT font = MainRecord().font.Get();
    for (int k = 1; k <= ItemCount(); ++k) {
        HWND button = ButtonWindow(k);
        if (!button) continue;
        if (fontChanged && font) SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        SetWindowTextA(button, ItemAt(k)->GetText().c_str());
        // Each button is set explicitly, because checking one by message does not uncheck the
        // others.
        SendMessageA(button, BM_SETCHECK, k == State() ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return 1;
}

int RadioCtrl::ReadStateFromWindow(HWND) {
    int checked = 0;
    for (int k = 1; k <= ItemCount(); ++k) {
        HWND button = ButtonWindow(k);
        // A missing button ends the reading with the state untouched, though captions read before
        // it are already stored.
        if (!button || !IsWindow(button)) return 0;
        StringBuffer caption;
        if (!ReadWindowText(button, caption)) return 0;
        ItemAt(k)->SetText(caption);
        if (SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED) checked = k;
    }
    SetStateValue(checked);
    return 1;
}

uint16_t RadioCtrl::OnCommand(WPARAM wParam, LPARAM) {
    uint16_t id = LOWORD(wParam);
    uint16_t group = MainRecord().ctrlId;
    if (id == group) {
        if (HIWORD(wParam) == BN_SETFOCUS) {
            // The group box passes the focus on to its checked (or first) button.
            HWND target = ButtonWindow(State() >= 1 ? State() : 1);
            if (target) SetFocus(target);
        }
        return kNoCode;
    }
    // Only clicks on the buttons pass: ids above the box's, up to one per item.
    if (HIWORD(wParam) != BN_CLICKED || id <= group || id > group + ItemCount()) return kNoCode;
    int before = State();
    ReadFromWindow();
    // Nothing is reported only when the state was 0 and still is; clicking the button already
    // checked reports again.
    return State() != before || State() != 0 ? NotifyCode(0) : kNoCode;
}

int RadioCtrl::Detach() {
    // From here on ButtonWindow finds nothing, even while the base class is still detaching.
    dialog_ = nullptr;
    return SimpleCtrl::Detach();
}

int RadioCtrl::Attach(HWND dialog) {
    dialog_ = nullptr;
    if (!SimpleCtrl::Attach(dialog)) return 0;
    // Set only after the base class has succeeded, and before the loop, because ButtonWindow needs
    // it to find the buttons.
    dialog_ = dialog;
    for (int k = 1; k <= ItemCount(); ++k) SubclassForwarding(ButtonWindow(k), this);
    return 1;
}

HBRUSH RadioCtrl::OnCtlColor(HWND hwnd, UINT, HDC dc) {
    // The colours of a disabled window are left alone.
    if (!IsWindowEnabled(hwnd)) return nullptr;
    COLORREF color = ButtonBackground();
    SetTextColor(dc, MainRecord().textColor);
    SetBkColor(dc, color);
    // The buttons paint their background with the brush; the group box
    // behind them keeps the page's.
    return hwnd == MainRecord().Window() ? nullptr : BrushOf(color);
}
