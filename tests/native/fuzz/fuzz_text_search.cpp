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
    for (size_t i = 0; i < s.size();) {
        starts.push_back(static_cast<int>(i));
        i += (IsLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
    }
    return starts;
}

bool IsBoundary(const std::vector<int>& starts, int at, int length) {
    if (at == length) return true;
    for (int s : starts)
        if (s == at) return true;
    return false;
}

// The first match of needle at a character boundary whose end is a boundary, or -1.
int ReferenceFind(const std::string& hay, const std::string& needle) {
    std::vector<int> starts = Starts(hay);
    int n = static_cast<int>(hay.size());
    for (int s : starts) {
        if (hay.compare(static_cast<size_t>(s), needle.size(), needle) == 0 &&
            IsBoundary(starts, s + static_cast<int>(needle.size()), n))
            return s;
    }
    return -1;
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
    if (text.CharCount() != static_cast<int>(Starts(hay).size())) __builtin_trap();
    if (!needle.empty()) {
        int found = text.Find(needle.c_str());
        int expected = ReferenceFind(hay, needle);
        if (found != expected) __builtin_trap();
        int found2 = text.Find2(needle.c_str());
        if ((found2 < 0) != (expected < 0)) __builtin_trap();
        if (expected >= 0 && found2 != text.CharIndexOf(expected)) __builtin_trap();
    }
    // Character offsets and byte offsets agree both ways.
    std::vector<int> starts = Starts(hay);
    for (size_t c = 0; c < starts.size(); ++c)
        if (text.ByteOffsetOf(static_cast<int>(c)) != starts[c]) __builtin_trap();
    StringBuffer reversed(text);
    reversed.Reverse2();
    if (reversed.Length() != text.Length()) __builtin_trap();
    return 0;
}
