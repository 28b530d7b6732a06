/*
 * Writes an int as text: binary and octal digits are peeled off bit by bit in PowerOfTwoDigits,
 * hexadecimal and decimal go through snprintf.
 */
#include "text/int_writing.h"

#include <cstdio>

namespace {

StringBuffer PowerOfTwoDigits(unsigned value, int bitsPerDigit) {
    char digits[40];
    char* p = digits + sizeof digits;
    *--p = 0;
    unsigned mask = (1u << bitsPerDigit) - 1;
    // Digits come out lowest first, so they are stored backwards from the end: 10 in octal stores
    // "2", then "1", giving "12". Testing after the first digit makes zero "0".
    do {
        *--p = static_cast<char>('0' + (value & mask));
        value >>= bitsPerDigit;
    } while (value != 0);
    return StringBuffer(p);
}

}  // namespace

StringBuffer IntegerText(int value, int base) {
    unsigned pattern = static_cast<unsigned>(value);
    if (base == 2) return PowerOfTwoDigits(pattern, 1);
    if (base == 8) return PowerOfTwoDigits(pattern, 3);
    char text[16];
    if (base == 16)
        std::snprintf(text, sizeof text, "%x", pattern);
    else
        std::snprintf(text, sizeof text, "%d", value);
    return StringBuffer(text);
}
