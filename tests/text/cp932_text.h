#pragma once
// Generated Shift_JIS texts and a plain character-level reference for the
// string exports.  The reference splits texts by the code page's own rule (a
// lead byte 0x81-0x9F or 0xE0-0xFB takes the next byte with it; a lone lead
// byte at the very end is a character of its own) and works on whole
// characters, so it can never match inside a double-byte character.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/tovelka_dll.h"

namespace cp932 {

using Chars = std::vector<std::string>;

inline bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFB); }

inline Chars Split(const std::string& s) {
    Chars out;
    for (size_t i = 0; i < s.size();) {
        size_t n = (IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

inline std::string Join(const Chars& chars, size_t from = 0, size_t to = SIZE_MAX) {
    std::string out;
    for (size_t i = from; i < chars.size() && i < to; ++i) out += chars[i];
    return out;
}

// Character indexes where part (split the same way) occurs in text: every
// occurrence (overlapping) or non-overlapping ones from the left.
inline std::vector<size_t> Occurrences(const Chars& text, const Chars& part, bool overlapping) {
    std::vector<size_t> at;
    if (part.empty()) return at;
    for (size_t i = 0; i + part.size() <= text.size();) {
        bool same = true;
        for (size_t j = 0; j < part.size() && same; ++j) same = (text[i + j] == part[j]);
        if (same) {
            at.push_back(i);
            i += overlapping ? 1 : part.size();
        } else {
            ++i;
        }
    }
    return at;
}

inline size_t ByteOffset(const Chars& chars, size_t index) { return Join(chars, 0, index).size(); }

// Random texts made of a few characters each, so that searches find many
// matches.  Double-byte characters favour trail bytes that look like
// something else: "\" (0x5C), ASCII letters and lead-range bytes.
class Generator {
public:
    explicit Generator(uint32_t seed) : rng_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::string OneChar() {
        switch (Below(6)) {
        case 0: return std::string(1, static_cast<char>(0x20 + Below(0x5F)));  // ASCII 0x20-0x7E
        case 1: return std::string(1, "\\ \t\r\nAa,"[Below(8)]);
        case 2: return std::string(1, static_cast<char>(0xA1 + Below(0x3F)));  // half-width kana
        default: return std::string{static_cast<char>(Lead()), static_cast<char>(Trail())};
        }
    }

    // An alphabet of a few distinct characters.
    Chars Alphabet(int size) {
        Chars a;
        while (static_cast<int>(a.size()) < size) a.push_back(OneChar());
        return a;
    }

    std::string Text(const Chars& alphabet, int maxChars) {
        std::string s;
        int n = Below(maxChars + 1);
        for (int i = 0; i < n; ++i) s += alphabet[static_cast<size_t>(Below(static_cast<int>(alphabet.size())))];
        return s;
    }

    // A search part: a run of whole characters of text, or a run of bytes cut
    // at any offset (possibly starting on a trail byte or ending on a lead).
    std::string Part(const std::string& text, const Chars& alphabet) {
        if (text.empty() || Below(4) == 0) return Text(alphabet, 3);
        if (Below(2) == 0) {
            Chars c = Split(text);
            size_t from = static_cast<size_t>(Below(static_cast<int>(c.size())));
            return Join(c, from, from + 1 + static_cast<size_t>(Below(3)));
        }
        size_t from = static_cast<size_t>(Below(static_cast<int>(text.size())));
        return text.substr(from, 1 + static_cast<size_t>(Below(4)));
    }

private:
    int Lead() {
        int k = Below(59);  // 0x81-0x9F (31) and 0xE0-0xFB (28)
        return k < 31 ? 0x81 + k : 0xE0 + (k - 31);
    }
    int Trail() {
        switch (Below(5)) {
        case 0: return 0x5C;
        case 1: return Below(2) ? 0x41 + Below(26) : 0x61 + Below(26);
        case 2: return Lead();
        default: {
            int k = Below(0x3F + 0x7D);  // 0x40-0x7E and 0x80-0xFC
            return k < 0x3F ? 0x40 + k : 0x80 + (k - 0x3F);
        }
        }
    }

    std::mt19937 rng_;
};

// Describes a text with its bytes in hexadecimal, for failure messages.
inline std::string Hex(const std::string& s) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return "[" + out + "]";
}

// One text export applied to one text, and the text it must give.
struct TextCase {
    const char* name;
    std::string text;
    std::string expect;
};

// Checks a table of TextCases, showing texts in hexadecimal on failure.
inline void ExpectTextCases(const TovelkaDll& dll, const std::vector<TextCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + Hex(c.text));
        EXPECT_EQ(Hex(dll.Str(c.name, c.text)), Hex(c.expect));
    }
}

}  // namespace cp932
