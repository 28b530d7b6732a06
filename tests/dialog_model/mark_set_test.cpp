#include <gtest/gtest.h>

#include "dialog/controls/mark_set.h"

namespace {

MarkSet From(const char* numbers) {
    MarkSet set;
    set.ReadNumbers(StringBuffer(numbers));
    return set;
}

TEST(MarkSet, ReadsNumbersAtCommasAndBlanksWithinTheLimit) {
    struct Case {
        const char* text;
        const char* numbers;
    } cases[] = {
        {"1,3", "1,3"}, {"3 1  2", "1,2,3"},   {"", ""}, {"0,-4,1025,x", ""}, {"1024,1", "1,1024"},
        {",,2,,", "2"}, {"2147483648,5", "5"},
    };
    for (const Case& c : cases) EXPECT_STREQ(From(c.text).Numbers().c_str(), c.numbers) << c.text;
}

TEST(MarkSet, MarksMoveWithTheirItems) {
    MarkSet set = From("1,3");
    set.Insert(0);  // a new first item: old 1 and 3 become 2 and 4
    EXPECT_STREQ(set.Numbers().c_str(), "2,4");
    EXPECT_EQ(set.First(), 1);
    set.Remove(1);
    EXPECT_STREQ(set.Numbers().c_str(), "3");
    set.Remove(0);
    EXPECT_STREQ(set.Numbers().c_str(), "2");
}

TEST(MarkSet, GrowsInWholeWordsAndDropsWhatPassesTheLimit) {
    MarkSet set;
    EXPECT_EQ(set.Highest(), 255);
    set.Set(300);
    EXPECT_EQ(set.Highest(), 319);
    EXPECT_TRUE(set.Test(300));
    set.Set(1024);  // beyond the limit: ignored
    EXPECT_FALSE(set.Test(1024));
    set.Set(1023);
    set.Insert(0);  // 1023 would move to 1024: dropped
    EXPECT_FALSE(set.Test(1023));
    EXPECT_TRUE(set.Test(301));
    EXPECT_LE(set.Highest(), 1023);
}

}  // namespace
