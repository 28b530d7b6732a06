#include "base/cmd_line_parser.h"

#include <algorithm>
#include <memory>

#include "base/char_class.h"

namespace {

bool IsSeparator(char c) { return c == '\t' || c == ' ' || c == ','; }
bool IsQuote(char c) { return c == '"' || c == '\''; }

}  // namespace

// ---------------------------------------------------------------- CmdLineParser

int CmdLineParser::AddArgument(const StringBuffer& value) {
    auto item = std::make_unique<CmdArgv>(value, text_.Length() + 1, value.Length());
    if (Add(item.get(), -1) < 0) return -1;
    item.release();
    text_.AppendChar(' ').Append(value);
    return Count();
}

int CmdLineParser::RemoveArgument(int index) {
    if (index < 0) index = Count() - 1;
    CmdArgv* item = At(index);
    if (!item) return -1;
    const int len = text_.Length();
    const CmdArgv* next = index + 1 < Count() ? At(index + 1) : nullptr;
    int b = std::clamp(item->offset, 0, len);
    int c = next ? next->offset : item->offset + item->span;
    // Items parsed from another text may point anywhere: never cut backwards.
    c = std::clamp(c, b, len);

    StringBuffer rest(text_.c_str(), b, len - b + 2);
    rest.AppendBytes(text_.c_str() + c, len - c);
    text_ = rest;

    RemoveAt(index);
    const int cut = c - b;
    ForEachItem([&](void* p) {
        auto* later = static_cast<CmdArgv*>(p);
        if (later->offset >= c) later->offset -= cut;
    });
    return Count();
}

StringBuffer CmdLineParser::ItemText(int index) const {
    const CmdArgv* item = At(index);
    return item ? item->text : StringBuffer();
}

// ---------------------------------------------------------------- RealCmdLineParser

RealCmdLineParser::RealCmdLineParser(const StringBuffer& text) : CmdLineParser(text) { Parse(text); }

int RealCmdLineParser::Parse(const StringBuffer& text) {
    const char* s = text.c_str();
    const int len = text.Length();
    int i = 0;
    for (;;) {
        while (i < len && IsSeparator(s[i])) ++i;
        if (i >= len) break;

        const int start = i;
        int first, last;  // the item's own bytes, quotes excluded
        bool unterminated = false;
        if (IsQuote(s[i])) {
            const char quote = s[i++];
            first = i;
            // Stepping by characters: a trail byte never closes the item.
            while (i < len && s[i] != quote) i += CharClass::CharSize(s, len, i);
            last = i;
            if (i < len)
                ++i;  // the closing quote; a word may follow directly
            else
                unterminated = true;
        } else {
            first = i;
            while (i < len && !IsSeparator(s[i])) i += CharClass::CharSize(s, len, i);
            last = i;
        }

        try {
            auto item = std::make_unique<CmdArgv>(StringBuffer(s + first, last - first, 2), start, i - start);
            if (Add(item.get(), -1) >= 0) item.release();
        } catch (...) {
            // Items made so far stay.
            break;
        }
        if (unterminated) break;
    }
    return Count();
}

// ---------------------------------------------------------------- Unquoted

StringBuffer Unquoted(const StringBuffer& value) {
    const char first = value.At(0);
    if (IsQuote(first) && value.At(-1) == first) {
        RealCmdLineParser parser(value);
        return parser.ItemText(0);
    }
    return value;
}
