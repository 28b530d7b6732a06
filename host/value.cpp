#include "value.h"

#include <limits>

namespace host {

const char* KindName(Value::Kind kind) { return kind == Value::Kind::Int ? "an integer" : "text"; }

bool ParseInteger(std::string_view text, Int& out) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    unsigned base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size()) return false;
    // Accumulate the magnitude unsigned so that the most negative value fits.
    const std::uintmax_t limit = negative ? std::uintmax_t(std::numeric_limits<Int>::max()) + 1
                                          : std::uintmax_t(std::numeric_limits<Int>::max());
    std::uintmax_t magnitude = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        if (magnitude > (limit - digit) / base) return false;
        magnitude = magnitude * base + digit;
    }
    out = negative ? static_cast<Int>(0 - magnitude) : static_cast<Int>(magnitude);
    return true;
}

}  // namespace host
