/*
 * Parses an integer by gathering its digits unsigned, so that long input wraps instead of
 * overflowing.
 */
#include "dialog/decimal_text.h"

#include "base/char_class.h"

int ReadDecimal(const char* text) {
    if (!text) return 0;
    while (CharClass::IsSpace(*text)) ++text;
    bool negative = *text == '-';
    if (negative) ++text;
    unsigned value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) value = value * 10u + static_cast<unsigned>(*text - '0');
    // "-12" gathers 12 and returns -12.
    return static_cast<int>(negative ? 0u - value : value);
}
