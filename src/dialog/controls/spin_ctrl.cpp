/*
 * Pairs an edit with up-down arrows and keeps one integer in step with both. The constructor
 * derives the range and creates the records, Attach joins the two windows and sends the range, and
 * afterwards value travels out through ApplyToWindow and back through ReadFromWindow. Both of
 * these end in ShowValueInEdit, so the edit carries the plain decimal form of value. Record 0 is
 * the edit and record 1 the arrows throughout.
 */
#include "dialog/controls/spin_ctrl.h"
#include "dialog/window_styles.h"

#include <cstring>
#include <utility>

#include "base/cmd_line_parser.h"
#include "base/window_text.h"
#include "dialog/arg_list.h"
#include "dialog/dialog_children.h"
#include "dialog/template_writer.h"
#include "text/int_reading.h"

namespace {

StringBuffer DecimalText(int value) {
    StringBuffer text;
    text.AppendInt(value);
    return text;
}

}  // namespace

SpinCtrl::SpinCtrl(int type, const StringBuffer& name, const StringBuffer& text) : MultipleCtrl(type, name, text) {
    // Leaves min below max whatever the text says: "5:1" is swapped to 1..5, "7" without a colon
    // becomes 7..8, and "3:3" is widened to 3..4.
    int a = ReadDecimalInt(text.c_str());
    const char* colon = std::strchr(text.c_str(), ':');
    int b = colon ? ReadDecimalInt(colon + 1) : a + 1;
    if (b < a) std::swap(a, b);
    if (b == a) b = a + 1;
    min = a;
    max = b;
    value = min;
    // The order of these two calls fixes the record indexes that the other methods rely on.
    AddWindow(ClassAtom::Edit, Style::kSpinEdit, 0, DecimalText(value));
    AddWindow("msctls_updown32", Style::kUpDown, 0, StringBuffer());
}

HWND SpinCtrl::GetFocusWindow() { return GetWindow(0); }

int SpinCtrl::GetHeight() { return 4; }

int SpinCtrl::WriteTemplate(TemplateWriter& writer) {
    // The arrows take 10 units on the right, or half of a narrow cell.
    ItemRect edit = CellRect(2, 4);
    // A cell 40 units wide splits into 30 for the edit and 10 for the arrows; one 8 units wide
    // splits into 4 and 4.
    uint16_t b = edit.cx > 10 ? 10 : static_cast<uint16_t>(edit.cx >> 1);
    edit.cx = static_cast<uint16_t>(edit.cx - b);
    writer.SetRect(edit);
    Record(0)->WriteTemplateItem(writer);
    writer.SetRect(static_cast<uint16_t>(edit.x + edit.cx), edit.y, b, edit.cy);
    Record(1)->WriteTemplateItem(writer);
    return 1;
}

int SpinCtrl::SetState(CmdLineParser& args) {
    int wanted = ReadDecimalInt(ArgAt(args, 0).c_str());
    // A refused number changes neither value nor the windows.
    if (wanted < min || wanted > max) return 0;
    value = wanted;
    ApplyToWindow();
    return 1;
}

int SpinCtrl::SetString(const StringBuffer& text) {
    RealCmdLineParser parsed(text);
    return SetState(parsed);
}

StringBuffer SpinCtrl::GetState() {
    if (IsAttached()) ReadFromWindow();
    return DecimalText(value);
}

StringBuffer SpinCtrl::GetString() { return GetState(); }

int SpinCtrl::Attach(HWND dialog) {
    // The arrows subclass their buddy: that happens first, so that the edit's
    // outermost procedure is the family's and the edit still leads to this
    // control.
    HWND edit = dialog ? DialogChild(dialog, Record(0)->ctrlId) : nullptr;
    HWND arrows = dialog ? DialogChild(dialog, Record(1)->ctrlId) : nullptr;
    if (edit && arrows && reinterpret_cast<HWND>(SendMessageA(arrows, UDM_GETBUDDY, 0, 0)) != edit)
        SendMessageA(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    if (!MultipleCtrl::Attach(dialog)) return 0;
    SendMessageA(arrows, UDM_SETBASE, 10, 0);
    // The 32-bit range: a value beyond 16 bits reads back as it was set.
    SendMessageA(arrows, UDM_SETRANGE32, static_cast<WPARAM>(min), static_cast<LPARAM>(max));
    return 1;
}

void SpinCtrl::ShowValueInEdit() {
    WindowRecord& edit = *Record(0);
    // The stored text follows value even when there is no window to update.
    edit.windowText = DecimalText(value);
    HWND hwnd = edit.Window();
    if (!hwnd) return;
    StringBuffer shown;
    if (ReadWindowText(hwnd, shown) && shown == edit.windowText) return;
    SetWindowTextA(hwnd, edit.windowText.c_str());
}

int SpinCtrl::ApplyToWindow() {
    HWND arrows = GetWindow(1);
    // The arrows write their position into the edit themselves.
    if (arrows) SendMessageA(arrows, UDM_SETPOS32, 0, value);
    ShowValueInEdit();
    return 1;
}

int SpinCtrl::ReadFromWindow() {
    HWND edit = GetWindow(0);
    HWND arrows = GetWindow(1);
    // With neither window there is nothing to read and the stored value stands, which is a
    // success. A half-present or destroyed pair fails and leaves value alone.
    if (!edit && !arrows) return 1;
    if (!edit || !arrows || !IsWindow(edit) || !IsWindow(arrows)) return 0;
    // The arrows take their position from the edit's text.
    value = static_cast<int>(SendMessageA(arrows, UDM_GETPOS32, 0, 0));
    // Normalises what was typed: a text such as "007" at position 7 is rewritten as "7".
    ShowValueInEdit();
    return 1;
}

uint16_t SpinCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
    HWND edit = GetWindow(0);
    if (!edit || reinterpret_cast<HWND>(lParam) != edit) return kNoCode;
    return HIWORD(wParam) == EN_CHANGE ? NotifyCode(0) : kNoCode;
}

uint16_t SpinCtrl::OnNotify(WPARAM, NMHDR* header) {
    HWND arrows = GetWindow(1);
    if (!header || !arrows || header->hwndFrom != arrows || header->code != static_cast<UINT>(UDN_DELTAPOS))
        return kNoCode;
    const auto* step = reinterpret_cast<const NMUPDOWN*>(header);
    // UDN_DELTAPOS comes before the arrows move, so the new position has to be computed here. The
    // sum is 64 bits wide because position plus step could overflow an int. With a range of 0..10,
    // a step of +1 from 10 proposes 11 and value stays as it was.
    long long proposed = static_cast<long long>(step->iPos) + step->iDelta;
    if (proposed >= min && proposed <= max) value = static_cast<int>(proposed);
    return NotifyCode(1) != kNoCode ? NotifyCode(1) : NotifyCode(0);
}
