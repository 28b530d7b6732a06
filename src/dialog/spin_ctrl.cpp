/*
 * Turns a creation text into a range and builds the control from two windows, an edit as record 0
 * and an up-down as record 1, which WriteTemplate lays side by side in one cell.
 */
#include "dialog/spin_ctrl.h"

#include <cstring>
#include <utility>

#include "text/int_reading.h"
#include "dialog/template_writer.h"

SpinCtrl::SpinCtrl(int type, const StringBuffer& name, const StringBuffer& text) : MultipleCtrl(type, name, text) {
    int a = ReadDecimalInt(text.c_str());
    const char* colon = std::strchr(text.c_str(), ':');
    // A missing maximum is one above the minimum: "5" gives 5 to 6. "10:3" is turned round to 3 to
    // 10, and "4:4" is widened to 4 to 5.
    int b = colon ? ReadDecimalInt(colon + 1) : a + 1;
    if (b < a) std::swap(a, b);
    if (b == a) b = a + 1;
    min = a;
    max = b;
    value = min;
    StringBuffer valueText;
    valueText.AppendInt(value);
    AddWindow(ClassAtom::Edit, 0x50830080, 0, valueText);
    AddWindow("msctls_updown32", 0x50000022, 0, StringBuffer());
}

HWND SpinCtrl::GetFocusWindow() { return GetWindow(0); }

int SpinCtrl::GetHeight() { return 4; }

int SpinCtrl::WriteTemplate(TemplateWriter& writer) {
    // The arrows take 10 units on the right, or half of a narrow cell.
    ItemRect edit = CellRect(2, 4);
    uint16_t b = edit.cx > 10 ? 10 : static_cast<uint16_t>(edit.cx >> 1);
    edit.cx = static_cast<uint16_t>(edit.cx - b);
    writer.SetRect(edit);
    Record(0)->WriteTemplateItem(writer);
    writer.SetRect(static_cast<uint16_t>(edit.x + edit.cx), edit.y, b, edit.cy);
    Record(1)->WriteTemplateItem(writer);
    return 1;
}
