#include "regex/position_text.h"

#include <cstdint>

#include "text/int_reading.h"

StringBuffer PositionText(const std::optional<TextSpan>& span) {
    if (!span) return StringBuffer();
    StringBuffer text;
    text.AppendUInt(static_cast<unsigned>(span->start));
    text.AppendChar(':');
    text.AppendUInt(static_cast<unsigned>(span->length));
    return text;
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
    auto f = reinterpret_cast<uintptr_t>(first), l = reinterpret_cast<uintptr_t>(last);
    auto b = reinterpret_cast<uintptr_t>(begin), e = reinterpret_cast<uintptr_t>(end);
    if (f < b || l < f || l > e) return std::nullopt;
    return TextSpan{static_cast<int>(f - b), static_cast<int>(l - f)};
}
