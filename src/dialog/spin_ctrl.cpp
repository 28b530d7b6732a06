#include "dialog/spin_ctrl.h"

#include <cstring>
#include <utility>

#include "dialog/decimal_text.h"
#include "dialog/template_writer.h"

SpinCtrl::SpinCtrl(int type, const StringBuffer& name, const StringBuffer& text) : MultipleCtrl(type, name, text) {
    int a = ReadDecimal(text.c_str());
    const char* colon = std::strchr(text.c_str(), ':');
    int b = colon ? ReadDecimal(colon + 1) : a + 1;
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
    const Cell& c = GetCell();
    uint16_t a = static_cast<uint16_t>(4 * c.cx - 2);
    uint16_t b = a > 10 ? 10 : static_cast<uint16_t>(a >> 1);
    uint16_t x = static_cast<uint16_t>(4 * c.x + 1);
    uint16_t y = static_cast<uint16_t>(4 * c.y + 2);
    uint16_t cy = static_cast<uint16_t>(4 * c.cy - 4);
    writer.SetRect(x, y, static_cast<uint16_t>(a - b), cy);
    Record(0)->WriteTemplateItem(writer);
    writer.SetRect(static_cast<uint16_t>(x + (a - b)), y, b, cy);
    Record(1)->WriteTemplateItem(writer);
    return 1;
}
