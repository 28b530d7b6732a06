// GETTOKEN and HASMORETOKENS through the DLL, and the Tokenizer's skipping
// form used for wildcard lists.
#include <gtest/gtest.h>

#include <algorithm>

#include "cp932_text.h"
#include "text/tokenizer.h"

namespace {

// Every token of text, by GETTOKEN with text first and "" after, while
// HASMORETOKENS says there are more; also checks HASMORETOKENS on the way.
std::vector<std::string> AllTokens(const TovelkaDll& dll, const std::string& text, const std::string& delims) {
    std::vector<std::string> out;
    out.push_back(dll.Str("GETTOKEN", text, delims));
    while (dll.Int("HASMORETOKENS") > 0) {
        out.push_back(dll.Str("GETTOKEN", "", delims));
        if (out.size() > text.size() + 2) break;  // a tokenizer that never ends
    }
    return out;
}

using Tokens = std::vector<std::string>;

}  // namespace

TEST(TextTokens, TableOfSplits) {
    struct Case {
        std::string text, delims;
        Tokens expect;
    };
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {",a,", ",", {"", "a", ""}},
        {"a b;c", " ;", {"a", "b", "c"}},
        {"abc", "", {"abc"}},
        {"abc", ",", {"abc"}},
        // The trail byte "\" of 表 and ソ is not the delimiter "\".
        {"表\\ソ\\x", "\\", {"表", "ソ", "x"}},
        // A double-byte delimiter matches the whole character only.
        {"あ、い、う", "、", {"あ", "い", "う"}},
        {"日日", "\xFA", {"日日"}},
        {"a日b", "日", {"a", "b"}},
        {"ab\x82", "\x82", {"ab", ""}},  // a lone lead byte at the end is a character
    };
    TovelkaDll dll;
    for (const auto& c : cases) {
        SCOPED_TRACE(cp932::Hex(c.text) + " / " + cp932::Hex(c.delims));
        EXPECT_EQ(AllTokens(dll, c.text, c.delims), c.expect);
        EXPECT_EQ(dll.Int("HASMORETOKENS"), 0);
        EXPECT_EQ(dll.Str("GETTOKEN", "", c.delims), "");  // a finished tokenizer stays finished
    }
}

TEST(TextTokens, StateBetweenCalls) {
    TovelkaDll dll;
    EXPECT_EQ(dll.Str("GETTOKEN", "a,,b", ","), "a");
    EXPECT_EQ(dll.Int("HASMORETOKENS"), 4 - 2 + 1);
    EXPECT_EQ(dll.Str("GETTOKEN", "", ","), "");
    EXPECT_EQ(dll.Str("GETTOKEN", "", ","), "b");
    EXPECT_EQ(dll.Int("HASMORETOKENS"), 0);
    // "" continues the previous text with the delimiters given now.
    EXPECT_EQ(dll.Str("GETTOKEN", "k=v;w", "="), "k");
    EXPECT_EQ(dll.Str("GETTOKEN", "", ";"), "v");
    EXPECT_EQ(dll.Str("GETTOKEN", nullptr, ""), "w");
    EXPECT_EQ(dll.Int("HASMORETOKENS"), 0);
    // An empty delimiter set makes the rest one token.
    EXPECT_EQ(dll.Str("GETTOKEN", "x y z", " "), "x");
    EXPECT_EQ(dll.Str("GETTOKEN", "", ""), "y z");
    // A new text replaces the tokenizer.
    EXPECT_EQ(dll.Str("GETTOKEN", "1 2", " "), "1");
    EXPECT_EQ(dll.Str("GETTOKEN", "p q", " "), "p");
    EXPECT_EQ(dll.Str("GETTOKEN", "", " "), "q");
}

TEST(TextTokens, NoTokenizerYet) {
    OwnedSlot<Tokenizer> slot;
    EXPECT_EQ(TakeToken(slot, StringBuffer(""), StringBuffer(",")).str(), "");
    EXPECT_EQ(RemainingTokens(slot), 0);
    EXPECT_EQ(TakeToken(slot, StringBuffer("a,b"), StringBuffer(",")).str(), "a");
    EXPECT_EQ(RemainingTokens(slot), 2);
}

TEST(TextTokens, SkippingFormGivesNoEmptyTokens) {
    Tokenizer t(StringBuffer(";;*.txt;;表\\*.c;"), StringBuffer(";"), true);
    EXPECT_EQ(t.NextToken().str(), "*.txt");
    EXPECT_EQ(t.NextToken().str(), "表\\*.c");
    EXPECT_FALSE(t.Finished());
    EXPECT_EQ(t.NextToken().str(), "");
    EXPECT_TRUE(t.Finished());
    EXPECT_EQ(t.Remaining(), 0);
}

// Tokens against a character-level split on generated texts, with single-
// and double-byte delimiters drawn from the same characters as the text.
TEST(TextTokens, AgreesWithCharacterReferenceOnGeneratedText) {
    TovelkaDll dll;
    cp932::Generator gen(31337);
    for (int round = 0; round < 1000; ++round) {
        cp932::Chars alphabet = gen.Alphabet(3 + gen.Below(5));
        std::string text = gen.Text(alphabet, 30);
        if (text.empty()) continue;
        std::string delims = alphabet[static_cast<size_t>(gen.Below(static_cast<int>(alphabet.size())))];
        if (gen.Below(2)) delims += gen.OneChar();
        cp932::Chars d = cp932::Split(delims);
        Tokens expect(1);
        for (const auto& ch : cp932::Split(text)) {
            if (std::find(d.begin(), d.end(), ch) != d.end())
                expect.emplace_back();
            else
                expect.back() += ch;
        }
        SCOPED_TRACE(cp932::Hex(text) + " / " + cp932::Hex(delims));
        ASSERT_EQ(AllTokens(dll, text, delims), expect);
    }
}
