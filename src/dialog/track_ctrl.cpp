#include "dialog/track_ctrl.h"

#include <cstring>
#include <utility>

#include "text/int_reading.h"

namespace {

// The decimal number after the n-th colon of a text; missing when there are
// fewer colons.
bool FieldAfterColons(const StringBuffer& text, int colons, int& value) {
    const char* p = text.c_str();
    for (int i = 0; i < colons; ++i) {
        p = std::strchr(p, ':');
        if (!p) return false;
        ++p;
    }
    value = ReadDecimalInt(p);
    return true;
}

StringBuffer DecimalText(int value) {
    StringBuffer text;
    text.AppendInt(value);
    return text;
}

}  // namespace

TrackCtrl::TrackCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : SimpleCtrl(type, name, text, "msctls_trackbar32", 0x50030001, 0, StringBuffer()) {
    int a = 0, b = 0, t = 0;
    FieldAfterColons(text, 0, a);
    // Without a maximum the range is the one value (widened below); without a
    // tick step every position gets a tick.
    if (!FieldAfterColons(text, 1, b)) b = a;
    if (!FieldAfterColons(text, 2, t)) t = 0;
    uint16_t lo = static_cast<uint16_t>(a);
    uint16_t hi = static_cast<uint16_t>(b);
    value = lo;
    if (hi < lo) std::swap(lo, hi);
    if (hi == lo) hi = static_cast<uint16_t>(lo + 1);
    min = lo;
    max = hi;
    tick = static_cast<uint16_t>(t);
    if (tick == 0 || tick >= max - min) tick = 1;
    MainRecord().windowText = DecimalText(value);
}

HWND TrackCtrl::GetFocusWindow() { return MainRecord().Window(); }

int TrackCtrl::GetHeight() { return 4; }

HBRUSH TrackCtrl::OnCtlColor(HWND, UINT, HDC) { return nullptr; }

ItemRect TrackCtrl::TemplateRect() const {
    ItemRect r = CellRect(0, 0);
    r.cy = 12;
    return r;
}
