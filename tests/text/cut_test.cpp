// Lengths, cuts and reversal through the DLL: STRLEN, STRLEN2, LEFTSTR,
// MIDSTR, RIGHTSTR, their character forms, REVERSE and REVERSE2.
#include <gtest/gtest.h>

#include <mbctype.h>
#include <mbstring.h>

#include <climits>

#include "cp932_text.h"

namespace {

const std::string kMixed = "a日b表ソc";  // 61 93FA 62 955C 835C 63

const unsigned char* U(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.c_str()); }

}  // namespace

TEST(TextCut, Lengths) {
    TovelkaDll dll;
    EXPECT_EQ(dll.Int("STRLEN", "abc"), 3);
    EXPECT_EQ(dll.Int("STRLEN", kMixed), 9);
    EXPECT_EQ(dll.Int("STRLEN2", kMixed), 6);
    EXPECT_EQ(dll.Int("STRLEN2", "ｱｲｳ"), 3);     // half-width kana are single bytes
    EXPECT_EQ(dll.Int("STRLEN2", "ab\x82"), 3);  // a lone lead byte at the end counts one
    EXPECT_EQ(dll.Int("STRLEN", ""), 0);
    EXPECT_EQ(dll.Int("STRLEN2", nullptr), 0);
}

TEST(TextCut, TableOfCuts) {
    struct Case {
        const char* name;
        std::string text;
        int a, b;  // n for LEFT/RIGHT, pos and n for MID
        std::string expect;
    };
    const Case cases[] = {
        {"LEFTSTR", "abcdef", 2, 0, "ab"},
        {"LEFTSTR", "abcdef", 0, 0, ""},
        {"LEFTSTR", "abcdef", -1, 0, "abcdef"},
        {"LEFTSTR", "abcdef", 99, 0, "abcdef"},
        {"LEFTSTR", kMixed, 2, 0, "a\x93"},  // the byte form cuts where it is told
        {"MIDSTR", "abcdef", 2, 3, "cde"},
        {"MIDSTR", "abcdef", 2, -1, "cdef"},
        {"MIDSTR", "abcdef", -5, 2, "ab"},
        {"MIDSTR", "abc", 3, 1, ""},
        {"MIDSTR", "abc", 1, 0, ""},
        {"RIGHTSTR", "abc", 5, 0, "abc"},
        {"RIGHTSTR", "abc", 2, 0, "bc"},
        {"RIGHTSTR", "abc", 0, 0, ""},
        {"RIGHTSTR", "abc", -1, 0, ""},
        {"LEFTSTR2", kMixed, 2, 0, "a日"},
        {"LEFTSTR2", kMixed, -1, 0, kMixed},
        {"MIDSTR2", kMixed, 1, 3, "日b表"},
        {"MIDSTR2", kMixed, 3, -1, "表ソc"},
        {"MIDSTR2", kMixed, -2, 1, "a"},
        {"MIDSTR2", kMixed, 6, 1, ""},
        {"RIGHTSTR2", kMixed, 3, 0, "表ソc"},
        {"RIGHTSTR2", kMixed, 9, 0, kMixed},
        {"RIGHTSTR2", kMixed, -3, 0, ""},
        {"RIGHTSTR2", "ab\x82", 1, 0, "\x82"},
    };
    TovelkaDll dll;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + cp932::Hex(c.text) + " " + std::to_string(c.a) + " " +
                     std::to_string(c.b));
        bool mid = std::string(c.name).rfind("MIDSTR", 0) == 0;
        std::string got = mid ? dll.Str(c.name, c.text, c.a, c.b) : dll.Str(c.name, c.text, c.a);
        EXPECT_EQ(got, c.expect);
    }
}

TEST(TextCut, Reversal) {
    TovelkaDll dll;
    EXPECT_EQ(dll.Str("REVERSE", "abc"), "cba");
    EXPECT_EQ(dll.Str("REVERSE", "a日"),
              "\xFA\x93"
              "a");  // bytes, so the character is split
    EXPECT_EQ(dll.Str("REVERSE2", kMixed), "cソ表b日a");
    EXPECT_EQ(dll.Str("REVERSE2", "ぁ日"), "日ぁ");      // trail bytes 0x9F and 0xFA are lead-range bytes
    EXPECT_EQ(dll.Str("REVERSE2", "日\x82"), "\x82日");  // a lone lead byte stays one character
    EXPECT_EQ(dll.Str("REVERSE2", ""), "");
}

// The character-counting exports against the C runtime's multibyte functions
// (code page 932) and the character-level reference, on generated texts.
TEST(TextCut, AgreesWithRuntimeOnGeneratedText) {
    ASSERT_EQ(_setmbcp(932), 0);
    TovelkaDll dll;
    cp932::Generator gen(7);
    for (int round = 0; round < 2000; ++round) {
        std::string text = gen.Text(gen.Alphabet(1 + gen.Below(8)), 30);
        cp932::Chars chars = cp932::Split(text);
        int count = static_cast<int>(chars.size());
        SCOPED_TRACE(cp932::Hex(text));
        ASSERT_EQ(dll.Int("STRLEN2", text), static_cast<intptr_t>(_mbslen(U(text))));
        ASSERT_EQ(count, static_cast<int>(_mbslen(U(text))));

        std::string reversed = text;
        _mbsrev(reinterpret_cast<unsigned char*>(&reversed[0]));
        ASSERT_EQ(dll.Str("REVERSE2", text), reversed);

        int pos = gen.Below(count + 3) - 1;
        int n = gen.Below(count + 3) - 1;
        size_t from = pos < 0 ? 0 : static_cast<size_t>(pos);
        const unsigned char* start = _mbsninc(U(text), from);
        std::string mid =
            n < 0 ? std::string(reinterpret_cast<const char*>(start))
                  : std::string(reinterpret_cast<const char*>(start), _mbsnbcnt(start, static_cast<size_t>(n)));
        ASSERT_EQ(dll.Str("MIDSTR2", text, pos, n), mid) << pos << " " << n;
        std::string left = n < 0 ? text : text.substr(0, _mbsnbcnt(U(text), static_cast<size_t>(n)));
        ASSERT_EQ(dll.Str("LEFTSTR2", text, n), left) << n;
        std::string right = n < 0 ? "" : cp932::Join(chars, count > n ? static_cast<size_t>(count - n) : 0);
        ASSERT_EQ(dll.Str("RIGHTSTR2", text, n), right) << n;
    }
}

TEST(TextCut, ExtremeCountsAndPositions) {
    TovelkaDll dll;
    for (int v : {INT_MIN, INT_MIN + 1, -1000000, INT_MAX - 1, INT_MAX}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(dll.Str("LEFTSTR", kMixed, v), kMixed);
        EXPECT_EQ(dll.Str("LEFTSTR2", kMixed, v), kMixed);
        EXPECT_EQ(dll.Str("RIGHTSTR", kMixed, v), v < 0 ? "" : kMixed);
        EXPECT_EQ(dll.Str("RIGHTSTR2", kMixed, v), v < 0 ? "" : kMixed);
        EXPECT_EQ(dll.Str("MIDSTR", kMixed, v, 2), v < 0 ? "a\x93" : "");
        EXPECT_EQ(dll.Str("MIDSTR2", kMixed, v, 2), v < 0 ? "a日" : "");
        EXPECT_EQ(dll.Str("MIDSTR", kMixed, 1, v), kMixed.substr(1));
        EXPECT_EQ(dll.Str("MIDSTR2", kMixed, 1, v), kMixed.substr(1));
    }
    // Integer arguments arrive pointer-sized; only the low 32 bits count.
    EXPECT_EQ(dll.Str("LEFTSTR", "abcdef", static_cast<intptr_t>(0x100000002LL)), "ab");
}
