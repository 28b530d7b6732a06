// Text conversion between what users type (UTF-8, UTF-16) and code page 932.
#include <gtest/gtest.h>

#include "text_codec.h"

using namespace host;

// Plain literals are compiled to code page 932, u8 literals stay UTF-8.
TEST(TextCodec, Utf8AndCp932RoundTrip) {
    const struct {
        const char* utf8;
        const char* cp932;
    } cases[] = {
        {u8"", ""},       {u8"abc", "abc"}, {u8"日本語", "日本語"}, {u8"表示", "表示"},  // trail byte 0x5C
        {u8"ｱｲｳ", "ｱｲｳ"},                                                                // single-byte katakana
        {u8"①～", "①～"},  // NEC and IBM extensions of code page 932
    };
    for (const auto& c : cases) {
        std::string out;
        ASSERT_TRUE(Utf8ToCp932(c.utf8, out)) << c.utf8;
        EXPECT_EQ(out, c.cp932);
        EXPECT_EQ(Cp932ToUtf8(out), c.utf8);
    }
}

// Outside the assertion macros: they quote their arguments in narrow literals,
// which code page 932 cannot hold for these.
const char kKorean[] = u8"한국어";
const char kEmoji[] = u8"a\U0001F600";
const wchar_t kAccented[] = L"\u00E9t\u00E9";

TEST(TextCodec, RefusesWhatCp932CannotHold) {
    std::string out;
    EXPECT_FALSE(Utf8ToCp932(kKorean, out));
    EXPECT_FALSE(Utf8ToCp932(kEmoji, out));
    EXPECT_FALSE(Utf8ToCp932("\xE6\x97", out)) << "cut UTF-8 sequence";
    EXPECT_FALSE(Utf8ToCp932("\xFF", out)) << "not UTF-8 at all";
    EXPECT_FALSE(WideToCp932(kAccented, out)) << "no best-fit 'e' for an accented one";
}

TEST(TextCodec, WideConversions) {
    std::string out;
    ASSERT_TRUE(WideToCp932(L"日本語", out));
    EXPECT_EQ(out, "日本語");
    EXPECT_EQ(WideToUtf8(L"日本語"), u8"日本語");
    EXPECT_EQ(Utf8ToWide(u8"日本語"), L"日本語");
}

TEST(TextCodec, DisplayNeverFails) {
    // A lone lead byte still gives printable output.
    EXPECT_FALSE(Cp932ToUtf8("a\x82").empty());
    EXPECT_EQ(Cp932ToUtf8("a\x82").substr(0, 1), "a");
}

TEST(TextCodec, LeadBytes) {
    EXPECT_TRUE(IsCp932LeadByte(0x81));
    EXPECT_TRUE(IsCp932LeadByte(0x9F));
    EXPECT_TRUE(IsCp932LeadByte(0xE0));
    EXPECT_TRUE(IsCp932LeadByte(0xFC));
    EXPECT_FALSE(IsCp932LeadByte('\\'));
    EXPECT_FALSE(IsCp932LeadByte(0xA0));
    EXPECT_FALSE(IsCp932LeadByte(0xB1));  // single-byte katakana
}
