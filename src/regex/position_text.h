#pragma once
#include <optional>

#include "base/string_buffer.h"

// A piece of a text by byte offset and length.  Offsets are kept whole, so
// positions in texts beyond 64 KiB stay right.
struct TextSpan {
    int start = 0;
    int length = 0;
};

// "start:length" in unsigned decimal; "" for no span.
StringBuffer PositionText(const std::optional<TextSpan>& span);

// Reads "start:length": a ":" that is neither first nor last, the numbers
// before and after it read as decimal integers (blanks and a minus sign
// taken).  Nothing when the ":" is missing or at either end.
std::optional<TextSpan> ReadPositionText(const StringBuffer& text);

// The span of [first, last) inside [begin, end) of a text, or nothing when
// either pointer is null or lies outside the text or they are out of order:
// pointers from another party's library are checked before any use.
std::optional<TextSpan> SpanInside(const char* first, const char* last, const char* begin, const char* end);
