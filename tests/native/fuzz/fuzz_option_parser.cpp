// The option-string parser on any bytes: the first byte picks operations
// (add an item, cut an item), the rest is the text.  Every item must lie
// inside the parser's text and read back as it was added; nothing is read
// outside the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/cmd_line_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t ops = data[0];
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    bytes.erase(std::find(bytes.begin(), bytes.end(), '\0'), bytes.end());
    StringBuffer text(bytes);
    RealCmdLineParser parser(text);
    // One walk over the items (At(i) for every i would cost the square of
    // the count); the walk must meet exactly Count() items and end on the last.
    auto check = [&] {
        const int length = parser.Text().Length();
        const int count = parser.Count();
        const CmdArgv* last = nullptr;
        int seen = 0;
        parser.Rewind();
        for (const CmdArgv* item = parser.Next(); item; item = parser.Next()) {
            if (++seen > count) __builtin_trap();
            if (item->offset < 0 || item->span < 0 || item->offset + item->span > length) __builtin_trap();
            if (item->text.Length() > item->span) __builtin_trap();
            last = item;
        }
        if (seen != count || parser.At(-1) != last || (count && parser.At(count - 1) != last)) __builtin_trap();
    };
    check();
    if (ops & 1) {
        StringBuffer value(bytes.substr(0, bytes.size() / 2));
        int before = parser.Count();
        if (parser.AddArgument(value) >= 0) {
            if (parser.Count() != before + 1) __builtin_trap();
            if (!(parser.ItemText(-1) == value)) __builtin_trap();
        }
        check();
    }
    for (int round = 0; round < ((ops >> 1) & 3); ++round) {
        int before = parser.Count();
        int index = before ? (ops >> 3) % before : 0;
        int after = parser.RemoveArgument(index);
        if (before && after != before - 1) __builtin_trap();
        if (!before && after != -1) __builtin_trap();
        check();
    }
    (void)Unquoted(text);
    return 0;
}
