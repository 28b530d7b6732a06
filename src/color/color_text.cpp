/*
 * Converts between COLORREF values, which keep red in the low byte, and text that puts red first.
 */
#include "color/color_text.h"

#include <cstdio>
#include <cstring>

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

}  // namespace

StringBuffer ColorToText(COLORREF color) {
    // RGB(255, 128, 0) is the COLORREF 0x000080ff; reordering its bytes gives 0xff8000 and so the
    // text "#ff8000".
    unsigned rgb = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", rgb);
    return StringBuffer(text);
}

COLORREF TextToColor(const char* text) {
    // strnlen looks at no more than 7 bytes, so a long text is not scanned to its end.
    if (!StringBuffer::IsReadable(text) || text[0] != '#' || strnlen(text, 7) < 7) return RGB(0, 0, 0);
    unsigned rgb = 0;
    for (int i = 1; i <= 6; ++i) rgb = rgb * 16 + static_cast<unsigned>(HexDigitValue(text[i]));
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}
