// LTRIM and RTRIM through the DLL.
#include <gtest/gtest.h>

#include "cp932_text.h"

TEST(TextTrim, TableOfCases) {
    cp932::ExpectTextCases(TovelkaDll(), {
                                             {"LTRIM", " \t\r\n\v\fabc ", "abc "},
                                             {"LTRIM", "abc", "abc"},
                                             {"LTRIM", "   ", ""},
                                             {"LTRIM", "", ""},
                                             {"LTRIM", "　a", "　a"},  // the full-width space is not white space
                                             {"RTRIM", " abc \t\r\n\v\f", " abc"},
                                             {"RTRIM", "abc", "abc"},
                                             {"RTRIM", " \t ", ""},
                                             {"RTRIM", "", ""},
                                             {"RTRIM", "a　", "a　"},
                                             // Spaces after double-byte characters go, whatever the trail byte is:
                                             // 表 ends in "\", ア in "A", 日 (0xFA) and ぁ (0x9F) in lead-range bytes.
                                             {"RTRIM", "表 ", "表"},
                                             {"RTRIM", "ア  ", "ア"},
                                             {"RTRIM", "日 ", "日"},
                                             {"RTRIM", "ぁ \t", "ぁ"},
                                             {"RTRIM", "ぁぁ日 ", "ぁぁ日"},
                                             // A lead byte takes the byte after it, even a space: the pair is one
                                             // character and is not cut.
                                             {"RTRIM", "ab\x82  ", "ab\x82 "},
                                             {"RTRIM", "ab\x82", "ab\x82"},
                                         });
}

// Trailing white-space characters go, found from the start of the text.
TEST(TextTrim, AgreesWithCharacterReferenceOnGeneratedText) {
    TovelkaDll dll;
    cp932::Generator gen(4242);
    for (int round = 0; round < 2000; ++round) {
        cp932::Chars alphabet = gen.Alphabet(1 + gen.Below(5));
        alphabet.push_back(" ");
        alphabet.push_back("\t");
        std::string text = gen.Text(alphabet, 20);
        if (gen.Below(10) == 0) text += "\x82";
        cp932::Chars chars = cp932::Split(text);
        size_t keepR = chars.size();
        while (keepR > 0 && chars[keepR - 1].size() == 1 &&
               std::string(" \t\n\v\f\r").find(chars[keepR - 1][0]) != std::string::npos)
            --keepR;
        size_t skipL = 0;
        while (skipL < text.size() && std::string(" \t\n\v\f\r").find(text[skipL]) != std::string::npos) ++skipL;
        SCOPED_TRACE(cp932::Hex(text));
        ASSERT_EQ(dll.Str("RTRIM", text), cp932::Join(chars, 0, keepR));
        ASSERT_EQ(dll.Str("LTRIM", text), text.substr(skipL));
    }
}
