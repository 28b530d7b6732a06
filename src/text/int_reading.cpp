/*
 * Reads integers from the head of a text. ReadInteger picks a base from the prefix and leaves
 * texts without a leading "0" to ReadDecimalInt. Both gather their digits in ReadDigits, which
 * stops at the first byte DigitValue rejects, the terminator included.
 */
#include "text/int_reading.h"

#include "base/char_class.h"

namespace {

// Value of c as a digit of base, or -1.
int DigitValue(char c, unsigned base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v >= 0 && static_cast<unsigned>(v) < base ? v : -1;
}

unsigned ReadDigits(const char* p, unsigned base, const char** end) {
    unsigned value = 0;
    for (int d; (d = DigitValue(*p, base)) >= 0; ++p) value = value * base + static_cast<unsigned>(d);
    if (end) *end = p;
    return value;
}

}  // namespace

int ReadDecimalInt(const char* text, const char** end) {
    if (!StringBuffer::IsReadable(text)) {
        if (end) *end = text;
        return 0;
    }
    const char* p = text;
    while (CharClass::IsSpace(*p)) ++p;
    bool negative = (*p == '-');
    if (negative) ++p;
    unsigned value = ReadDigits(p, 10, end);
    // Negating while still unsigned avoids signed overflow, so "-2147483648" gives the lowest int.
    return static_cast<int>(negative ? 0u - value : value);
}

int ReadInteger(const char* text) {
    // Only a "0" in the very first byte selects a base: " 0x10" and "-0x10" are read as decimal
    // and give 0.
    if (!StringBuffer::IsReadable(text) || text[0] != '0') return ReadDecimalInt(text);
    char second = text[1];
    unsigned value;
    if (second == 'x' || second == 'X')
        value = ReadDigits(text + 2, 16, nullptr);
    else if (second == 'b' || second == 'B')
        value = ReadDigits(text + 2, 2, nullptr);
    else
        value = ReadDigits(text, 8, nullptr);
    return static_cast<int>(value);
}
