/*
 * Converts between spans of a text, their "start:length" form and pairs of pointers. Matches are
 * reported through PositionText, and ReadPositionText takes that form apart again.
 */
#include "regex/position_text.h"

#include <cstdint>

#include "text/int_reading.h"

namespace {

// Writes value in decimal ending just before end; the first digit's place.
char* DecimalBefore(char* end, unsigned value) {
    // Tests after the first digit, so that 0 is written as "0" and not as nothing.
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    return end;
}

}  // namespace

StringBuffer PositionText(const std::optional<TextSpan>& span) {
    if (!span) return StringBuffer();
    // Walks of many parts make one of these per call: built in one piece.
    char text[24];
    // Filled from the back, so the length goes in before the start: {12, 5} becomes "12:5". Two
    // ten-digit numbers and the colon need 21 of the 24 bytes.
    char* end = text + sizeof text;
    char* first = DecimalBefore(end, static_cast<unsigned>(span->length));
    *--first = ':';
    first = DecimalBefore(first, static_cast<unsigned>(span->start));
    return StringBuffer(first, static_cast<int>(end - first));
}

std::optional<TextSpan> ReadPositionText(const StringBuffer& text) {
    int colon = text.FindChar(':');
    if (colon <= 0 || colon == text.Length() - 1) return std::nullopt;
    TextSpan span;
    span.start = ReadDecimalInt(text.c_str());
    span.length = ReadDecimalInt(text.c_str() + colon + 1);
    return span;
}

std::optional<TextSpan> SpanInside(const char* first, const char* last, const char* begin, const char* end) {
    if (first == nullptr || last == nullptr) return std::nullopt;
    // Compared as integers, since ordering pointers into unrelated memory is unspecified in C++.
    // An empty span passes.
    auto f = reinterpret_cast<uintptr_t>(first), l = reinterpret_cast<uintptr_t>(last);
    auto b = reinterpret_cast<uintptr_t>(begin), e = reinterpret_cast<uintptr_t>(end);
    if (f < b || l < f || l > e) return std::nullopt;
    return TextSpan{static_cast<int>(f - b), static_cast<int>(l - f)};
}
