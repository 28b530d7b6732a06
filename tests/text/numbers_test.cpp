// ATOI and ITOA through the DLL, and the decimal reading other subsystems use.
#include <gtest/gtest.h>

#include <climits>

#include "cp932_text.h"
#include "text/int_reading.h"

TEST(TextNumbers, ReadingTable) {
    struct Case {
        const char* text;
        int expect;
    };
    // A base prefix counts only at the very start of the text. After a blank or a sign the reading
    // is decimal, so "-0x10" and " 0x10" stop at the x and give 0. "08" selects octal by its
    // leading 0 and stops at once, as 8 is no octal digit.
    const Case cases[] = {
        {"0x1F", 31},
        {"0X1f", 31},
        {"0b101", 5},
        {"0B11", 3},
        {"017", 15},
        {"08", 0},
        {"0", 0},
        {"-12", -12},
        {" 42", 42},
        {"\t\n 7x", 7},
        {"+5", 0},
        {"", 0},
        {"abc", 0},
        {"12abc", 12},
        {"0x", 0},
        {"0b2", 0},
        {"- 5", 0},
        {"-0x10", 0},
        {" 0x10", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MIN},
        {"4294967297", 1},  // 32-bit wrapping
        {"-2147483648", INT_MIN},
        {"0xFFFFFFFF", -1},
        {"0x123456789", 0x23456789},
        {"0b11111111111111111111111111111111", -1},
        {"037777777777", -1},
    };
    TovelkaDll dll;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dll.Int("ATOI", c.text), c.expect);
        // The directly linked reader must give the same value as the export for every row.
        EXPECT_EQ(ReadInteger(c.text), c.expect);
    }
    EXPECT_EQ(dll.Int("ATOI", nullptr), 0);
}

TEST(TextNumbers, DecimalReadingReportsWhereItStopped) {
    const char* text = "  -120,35";
    const char* end = nullptr;
    EXPECT_EQ(ReadDecimalInt(text, &end), -120);
    // Two blanks and the four characters of "-120" put the stop at index 6, on the comma; the next
    // call starts one past it.
    EXPECT_EQ(end, text + 6);
    EXPECT_EQ(ReadDecimalInt(end + 1, &end), 35);
    EXPECT_EQ(*end, '\0');
    // Leading zeros are decimal here, unlike ATOI.
    EXPECT_EQ(ReadDecimalInt("017"), 17);
    // No base prefix is known here either: the digit 0 is read and the x ends the number.
    EXPECT_EQ(ReadDecimalInt("0x10"), 0);
    EXPECT_EQ(ReadDecimalInt(nullptr, &end), 0);
    EXPECT_EQ(end, nullptr);
}

TEST(TextNumbers, WritingTable) {
    struct Case {
        int value, base;
        const char* expect;
    };
    // Bases 2, 8 and 16 write the unsigned 32-bit pattern, so -1 in octal is 37777777777. The
    // other bases listed, 7, 0 and 36 included, give signed decimal.
    const Case cases[] = {
        {-1, 16, "ffffffff"},   {255, 16, "ff"},
        {0, 16, "0"},           {-1, 10, "-1"},
        {8, 8, "10"},           {0, 8, "0"},
        {-1, 8, "37777777777"}, {0, 2, "0"},
        {5, 2, "101"},          {INT_MIN, 2, "10000000000000000000000000000000"},
        {123, 10, "123"},       {123, 7, "123"},
        {-45, 0, "-45"},        {INT_MIN, 36, "-2147483648"},
    };
    TovelkaDll dll;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " base " + std::to_string(c.base));
        EXPECT_EQ(dll.Str("ITOA", c.value, c.base), c.expect);
    }
}

TEST(TextNumbers, WritingThenReadingRoundTrips) {
    TovelkaDll dll;
    for (int v : {0, 1, -1, 77, -77, 65535, INT_MAX, INT_MIN}) {
        EXPECT_EQ(dll.Int("ATOI", dll.Str("ITOA", v, 10)), v);
        // ITOA writes no prefix, so it is added here for ATOI to pick the base. Negative values
        // return through 32-bit wrapping: -1 becomes "0xffffffff", which reads as -1.
        EXPECT_EQ(dll.Int("ATOI", "0x" + dll.Str("ITOA", v, 16)), v);
        EXPECT_EQ(dll.Int("ATOI", "0b" + dll.Str("ITOA", v, 2)), v);
        EXPECT_EQ(dll.Int("ATOI", "0" + dll.Str("ITOA", v, 8)), v);
    }
}
