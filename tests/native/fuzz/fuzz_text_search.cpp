// Searching and counting on Shift_JIS text against a plain reference written
// here: characters are found by walking from the start (a lead byte takes the
// next byte with it), and a match must begin on a character boundary and
// cover whole characters.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/string_buffer.h"

namespace {

// The library's own table: 0xFC is not a lead byte there.
bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFB); }

// Start of every character, and the length.
std::vector<int> Starts(const std::string& s) {
    std::vector<int> starts;
    starts.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        starts.push_back(static_cast<int>(i));
        i += (IsLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
    }
    return starts;
}

// Where characters start, and the length: one flag per byte offset 0..size.
std::vector<char> Boundaries(const std::vector<int>& starts, size_t size) {
    std::vector<char> at(size + 1, 0);
    for (int s : starts) at[static_cast<size_t>(s)] = 1;
    at[size] = 1;
    return at;
}

// The first match of needle at a character boundary whose end is a boundary, or -1.
int ReferenceFind(const std::string& hay, const std::string& needle, const std::vector<int>& starts,
                  const std::vector<char>& boundary) {
    for (int s : starts) {
        size_t end = static_cast<size_t>(s) + needle.size();
        if (end <= hay.size() && boundary[end] && hay.compare(static_cast<size_t>(s), needle.size(), needle) == 0)
            return s;
    }
    return -1;
}

// Character indexes whose offsets are checked.  Each ByteOffsetOf and
// CharIndexOf walks from the start, so checking every index of a long text
// costs its square.  A walk that steps wrongly once shifts every later index
// by a character, so a long text is checked at its start, at a spread, at its
// last character and beyond its end; short texts everywhere.
std::vector<int> CheckedIndexes(int count) {
    constexpr int kAll = 16, kSpread = 4;
    std::vector<int> picks;
    if (count <= kAll) {
        for (int c = 0; c <= count + 1; ++c) picks.push_back(c);
        return picks;
    }
    for (int c = 0; c < 3; ++c) picks.push_back(c);
    for (int k = 1; k < kSpread; ++k) picks.push_back(count * k / kSpread);
    for (int c = count - 1; c <= count + 1; ++c) picks.push_back(c);
    return picks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t split = data[0] % size;
    std::string all(reinterpret_cast<const char*>(data + 1), size - 1);
    all.erase(std::find(all.begin(), all.end(), '\0'), all.end());
    if (split > all.size()) split = all.size();
    const std::string needle = all.substr(0, split);
    const std::string hay = all.substr(split);
    StringBuffer text(hay);
    const std::vector<int> starts = Starts(hay);
    const std::vector<char> boundary = Boundaries(starts, hay.size());
    const int count = static_cast<int>(starts.size());
    if (text.CharCount() != count) __builtin_trap();
    if (!needle.empty()) {
        int found = text.Find(needle.c_str());
        int expected = ReferenceFind(hay, needle, starts, boundary);
        if (found != expected) __builtin_trap();
        int found2 = text.Find2(needle.c_str());
        if ((found2 < 0) != (expected < 0)) __builtin_trap();
        if (expected >= 0 && found2 != text.CharIndexOf(expected)) __builtin_trap();
    }
    // Character offsets and byte offsets agree both ways.
    for (int c : CheckedIndexes(count)) {
        int offset = c < count ? starts[static_cast<size_t>(c)] : static_cast<int>(hay.size());
        if (text.ByteOffsetOf(c) != offset) __builtin_trap();
        if (c < count && text.CharIndexOf(offset) != c) __builtin_trap();
    }
    StringBuffer reversed(text);
    reversed.Reverse2();
    if (reversed.Length() != text.Length()) __builtin_trap();
    return 0;
}
