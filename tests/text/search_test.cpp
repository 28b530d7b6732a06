// Searching, counting, replacing and comparing through the DLL: STRSTR,
// STRSTR2, STRRSTR, STRRSTR2, STRCOUNT, GSUB, STRICMP.
#include <gtest/gtest.h>

#include "cp932_text.h"

namespace {

// "表" and "ソ" end in "\" (0x5C); "日" ends in 0xFA, a lead-range byte; "ぁ"
// ends in 0x9F, also a lead-range byte; "ア" ends in "A" (0x41).
const std::string kHyo = "表";
const std::string kSo = "ソ";
const std::string kNichi = "日";
const std::string kSmallA = "ぁ";
const std::string kKataA = "ア";

struct SearchCase {
    std::string text;
    std::string part;
    int strstr, strstr2, strrstr, strrstr2, strcount;
};

}  // namespace

TEST(TextSearch, TableOfCases) {
    const SearchCase cases[] = {
        {"abcabc", "bc", 1, 1, 4, 4, 2},
        {"abc", "", -1, -1, -1, -1, 0},
        {"", "a", -1, -1, -1, -1, 0},
        {"", "", -1, -1, -1, -1, 0},
        {"aaa", "aa", 0, 0, 1, 1, 1},
        {"aaaa", "aa", 0, 0, 2, 2, 2},
        {"abc", "abcd", -1, -1, -1, -1, 0},
        // The trail byte "\" of 表 and ソ is not a backslash.
        {kHyo + "\\", "\\", 2, 1, 2, 1, 1},
        {kSo + "A", "\\A", -1, -1, -1, -1, 0},
        {kSo + kSo, "\\", -1, -1, -1, -1, 0},
        // The trail byte "A" of ア is not the letter.
        {kKataA + "A" + kKataA, "A", 2, 1, 2, 1, 1},
        // Trail bytes in the lead-byte range do not start a match either.
        {kNichi + kNichi, "\xFA\x93", -1, -1, -1, -1, 0},
        {kNichi + kNichi + kNichi, kNichi + kNichi, 0, 0, 2, 1, 1},
        {kSmallA + kSmallA + kSmallA, kSmallA, 0, 0, 4, 2, 3},
        {"x" + kSmallA + "y" + kSmallA, kSmallA + "y", 1, 1, 1, 1, 1},
        // A part ending in a lead byte would end inside a character.
        {kNichi + "a", "\x93", -1, -1, -1, -1, 0},
        {"ab" + kNichi, "b\x93", -1, -1, -1, -1, 0},
        // ...except at the very end, where a lone lead byte is a character.
        {"ab\x93", "b\x93", 1, 1, 1, 1, 1},
        {"日本語の日本", "日本", 0, 0, 8, 4, 2},
    };
    TovelkaDll dll;
    for (const auto& c : cases) {
        SCOPED_TRACE(cp932::Hex(c.text) + " / " + cp932::Hex(c.part));
        EXPECT_EQ(dll.Int("STRSTR", c.text, c.part), c.strstr);
        EXPECT_EQ(dll.Int("STRSTR2", c.text, c.part), c.strstr2);
        EXPECT_EQ(dll.Int("STRRSTR", c.text, c.part), c.strrstr);
        EXPECT_EQ(dll.Int("STRRSTR2", c.text, c.part), c.strrstr2);
        EXPECT_EQ(dll.Int("STRCOUNT", c.text, c.part), c.strcount);
    }
}

TEST(TextSearch, ReplaceCases) {
    struct Case {
        std::string text, from, to;
        int max;
        std::string expect;
    };
    const Case cases[] = {
        {"a-b-c", "-", "+", 1, "a+b-c"},
        {"a-b-c", "-", "+", -1, "a+b+c"},
        {"a-b-c", "-", "+", 0, "a-b-c"},
        {"a-b-c", "-", "+", 99, "a+b+c"},
        {"a-b-c", "", "+", -1, "a-b-c"},
        {"a-b-c", "-", "", -1, "abc"},
        {"aaaa", "aa", "b", -1, "bb"},
        {"aaa", "aa", "xyz", -1, "xyza"},
        {"", "a", "b", -1, ""},
        {kSo + "\\" + kHyo, "\\", "/", -1, kSo + "/" + kHyo},
        {kNichi + kNichi, "\xFA\x93", "!", -1, kNichi + kNichi},
        {"フォルダ\\ファイル", "\\", "¥", -1, "フォルダ¥ファイル"},
    };
    TovelkaDll dll;
    for (const auto& c : cases) {
        SCOPED_TRACE(cp932::Hex(c.text) + " " + cp932::Hex(c.from) + " " + std::to_string(c.max));
        EXPECT_EQ(dll.Str("GSUB", c.text, c.from, c.to, c.max), c.expect);
    }
}

TEST(TextSearch, CompareIgnoringCase) {
    TovelkaDll dll;
    EXPECT_EQ(dll.Int("STRICMP", "Hello", "hELLO"), 0);
    EXPECT_LT(dll.Int("STRICMP", "apple", "Banana"), 0);
    EXPECT_GT(dll.Int("STRICMP", "b", "A"), 0);
    EXPECT_GT(dll.Int("STRICMP", "abc", ""), 0);
    EXPECT_EQ(dll.Int("STRICMP", nullptr, ""), 0);
    EXPECT_EQ(dll.Int("STRICMP", "日本", "日本"), 0);
}

// Every search export against the character-level reference on generated
// texts full of trail bytes that look like "\", letters and lead bytes.
TEST(TextSearch, AgreesWithCharacterReferenceOnGeneratedText) {
    TovelkaDll dll;
    cp932::Generator gen(20240601);
    for (int round = 0; round < 3000; ++round) {
        cp932::Chars alphabet = gen.Alphabet(2 + gen.Below(5));
        std::string text = gen.Text(alphabet, 40);
        if (gen.Below(8) == 0) text += "\x82";  // a lone lead byte at the end
        std::string part = gen.Part(text, alphabet);
        int max = gen.Below(4) - 1;
        cp932::Chars t = cp932::Split(text);
        cp932::Chars p = cp932::Split(part);
        std::vector<size_t> all = cp932::Occurrences(t, p, true);
        std::vector<size_t> apart = cp932::Occurrences(t, p, false);

        SCOPED_TRACE(cp932::Hex(text) + " / " + cp932::Hex(part));
        int first = all.empty() ? -1 : static_cast<int>(all.front());
        int last = all.empty() ? -1 : static_cast<int>(all.back());
        ASSERT_EQ(dll.Int("STRSTR2", text, part), first);
        ASSERT_EQ(dll.Int("STRRSTR2", text, part), last);
        ASSERT_EQ(dll.Int("STRSTR", text, part), first < 0 ? -1 : static_cast<int>(cp932::ByteOffset(t, all.front())));
        ASSERT_EQ(dll.Int("STRRSTR", text, part), last < 0 ? -1 : static_cast<int>(cp932::ByteOffset(t, all.back())));
        ASSERT_EQ(dll.Int("STRCOUNT", text, part), static_cast<int>(apart.size()));

        std::string replaced;
        size_t next = 0;
        int done = 0;
        for (size_t at : apart) {
            if (max >= 0 && done == max) break;
            replaced += cp932::Join(t, next, at) + "<>";
            next = at + p.size();
            ++done;
        }
        replaced += cp932::Join(t, next);
        ASSERT_EQ(dll.Str("GSUB", text, part, "<>", max), replaced) << "max " << max;
    }
}
