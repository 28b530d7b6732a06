// Colour texts on any bytes: reading never looks past the text, and a colour
// written and read again is the same colour.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "color/color_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that a read past the terminator is caught.
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    COLORREF color = TextToColor(text.data());
    StringBuffer written = ColorToText(color);
    if (written.Length() != 7 || written.At(0) != '#') __builtin_trap();
    if (TextToColor(written) != color) __builtin_trap();
    return 0;
}
