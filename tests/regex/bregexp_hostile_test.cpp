// A bregexp-compatible library that misbehaves: what it hands back is input,
// and every answer stays bounded by what the bridge could check.
#include <string>

#include "regex_fixture.h"

namespace {

class HostileBregexp : public RegexTest {
protected:
    void SetUp() override {
        ASSERT_EQ(dll.Int("BRE_LOAD", DoublePath("bregexp_double_bad.dll")), 1);
        misbehave = held.Proc<void (*)(int)>("DoubleMisbehave");
        ASSERT_NE(misbehave, nullptr);
    }
    DoubleModule held{"bregexp_double_bad.dll"};
    void (*misbehave)(int) = nullptr;
};

TEST_F(HostileBregexp, MatchesWhosePointersOrCountsLieAreFailures) {
    struct Case {
        int mode;
        const char* what;
    };
    const Case cases[] = {
        {2, "a match ending beyond the text"},   {3, "a group count far beyond the arrays"},
        {4, "a negative group count"},           {7, "a match without its pointer arrays"},
        {8, "a group starting before the text"}, {10, "pointer arrays in memory nobody may read"},
        {9, "a record that cannot be read"},  // last: it takes the cached record's place
    };
    for (const Case& c : cases) {
        misbehave(c.mode);
        EXPECT_EQ(dll.Str("BRE_MATCH", "m/c(d)/", "abcdef"), "") << c.what;
        EXPECT_EQ(dll.Int("BRE_HASMORERESULTS"), 0) << c.what;
        EXPECT_EQ(dll.Str("BRE_GETNEXT"), "") << c.what;
        // The bridge goes on working with a behaving library.
        misbehave(0);
        EXPECT_EQ(dll.Str("BRE_MATCH", std::string("m/c(d)/") + std::to_string(c.mode), "abcdef"), "2:2") << c.what;
        EXPECT_EQ(dll.Str("BRE_GETNEXT"), "3:1") << c.what;
    }
    misbehave(0);
    EXPECT_EQ(dll.Str("BRE_MATCH", "m/(e)/", "abcdef"), "4:1");
    EXPECT_EQ(dll.Int("BRE_FREE"), 1);
}

TEST_F(HostileBregexp, SplitCountsAndPartsThatLieAreFailures) {
    misbehave(12);  // a count of 2^30 parts
    EXPECT_EQ(dll.Int("BRE_SPLIT", "m/,/", "a,b", 0), -1);
    EXPECT_EQ(dll.Int("BRE_HASMORERESULTS"), 0);
    misbehave(13);  // a part that ends before it starts
    EXPECT_EQ(dll.Int("BRE_SPLIT", "m/,/", "a,b", 0), -1);
    misbehave(0);
    EXPECT_EQ(dll.Int("BRE_SPLIT", "m/,/", "a,b", 0), 2);
}

TEST_F(HostileBregexp, TextsAreReadNoFurtherThanTheyCanBeChecked) {
    // A result that runs into memory nobody may read, without terminator or end.
    misbehave(6);
    EXPECT_EQ(dll.Str("BRE_SUBST", "s/b/X/", "abc"), "");
    // An end pointer far beyond the result: the terminator still ends it.
    misbehave(11);
    EXPECT_EQ(dll.Str("BRE_SUBST", "s/c/X/", "abc"), "abX");
    // A version text without terminator.
    misbehave(1);
    EXPECT_EQ(dll.Str("BRE_VERSION"), "");
    misbehave(0);
    EXPECT_EQ(dll.Str("BRE_VERSION"), "bregexp double 1.0");
    // A message longer than the 80-byte buffer: kept to what the buffer holds.
    misbehave(5);
    EXPECT_EQ(dll.Str("BRE_MATCH", "m/b/", "abc"), "1:1");
    EXPECT_EQ(dll.Str("BRE_ERRORMSG"), std::string(79, 'M'));
}

}  // namespace
