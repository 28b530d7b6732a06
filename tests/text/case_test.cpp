// Case and width conversion through the DLL: TOLOWER, TOUPPER (ASCII letters
// outside double-byte characters), TOLOWER2, TOUPPER2 (the system's
// conversion), TOHANKAKU, TOZENKAKUHIRA, TOZENKAKUKATA.
#include <gtest/gtest.h>

#include "cp932_text.h"

TEST(TextCase, TableOfConversions) {
    cp932::ExpectTextCases(TovelkaDll(), {
                                             {"TOLOWER", "ABC日ソxyZ", "abc日ソxyz"},
                                             // The trail bytes "A" (ア, 0x8341) and "a" (Ｂ, 0x8261) are not letters.
                                             {"TOLOWER", "アA", "アa"},
                                             {"TOUPPER", "aＢz", "AＢZ"},
                                             {"TOUPPER", "ａｂｃ", "ａｂｃ"},  // full-width letters are not ASCII
                                             {"TOUPPER", "", ""},
                                             {"TOUPPER2", "abcａｂｃ日ソア", "ABCＡＢＣ日ソア"},
                                             {"TOLOWER2", "ABCＡＢＣ日ソア", "abcａｂｃ日ソア"},
                                             {"TOUPPER2", "ab\x82", "AB\x82"},
                                             {"TOHANKAKU", "カナガパ、ａ１　ぁ", "ｶﾅｶﾞﾊﾟ､a1 ｧ"},
                                             {"TOHANKAKU", "日本", "日本"},
                                             {"TOZENKAKUHIRA", "ｶﾅｶﾞa1 ", "かながａ１　"},
                                             {"TOZENKAKUHIRA", "カナ", "かな"},
                                             {"TOZENKAKUKATA", "かなが", "カナガ"},
                                             {"TOZENKAKUKATA", "ｶﾞ", "ガ"},
                                             {"TOZENKAKUKATA", "", ""},
                                         });
}

// The ASCII forms change single-byte letters only, on generated texts whose
// double-byte characters often carry letter trail bytes.
TEST(TextCase, AsciiFormsAgreeWithCharacterReference) {
    TovelkaDll dll;
    cp932::Generator gen(99);
    for (int round = 0; round < 1000; ++round) {
        std::string text = gen.Text(gen.Alphabet(2 + gen.Below(8)), 30);
        std::string lower, upper;
        for (const auto& ch : cp932::Split(text)) {
            std::string l = ch, u = ch;
            if (ch.size() == 1 && ch[0] >= 'A' && ch[0] <= 'Z') l[0] = static_cast<char>(ch[0] - 'A' + 'a');
            if (ch.size() == 1 && ch[0] >= 'a' && ch[0] <= 'z') u[0] = static_cast<char>(ch[0] - 'a' + 'A');
            lower += l;
            upper += u;
        }
        SCOPED_TRACE(cp932::Hex(text));
        ASSERT_EQ(dll.Str("TOLOWER", text), lower);
        ASSERT_EQ(dll.Str("TOUPPER", text), upper);
    }
}

// Large texts: a full-width result may be twice as long as its source.
TEST(TextCase, WidthConversionOfLongText) {
    TovelkaDll dll;
    std::string half(300000, 'a');
    std::string full;
    for (int i = 0; i < 300000; ++i) full += "ａ";
    EXPECT_EQ(dll.Str("TOZENKAKUHIRA", half), full);
    EXPECT_EQ(dll.Str("TOHANKAKU", full), half);
    EXPECT_EQ(dll.Str("TOUPPER2", half), std::string(300000, 'A'));
}
