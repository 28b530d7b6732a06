// The bridge against libraries that free or replace a compiled record handed
// to a command of another kind, as the real bregexp-compatible libraries do,
// and that fault on a translation run as a match or split.
#include <string>

#include "regex_fixture.h"

namespace {

struct Counters {
    explicit Counters(const char* file)
        : held(file),
          compiles(held.Proc<int (*)()>("DoubleCompileCount")),
          live(held.Proc<int (*)()>("DoubleLiveRecords")),
          badFrees(held.Proc<int (*)()>("DoubleBadFrees")) {}
    DoubleModule held;
    int (*compiles)();
    int (*live)();
    int (*badFrees)();
};

class ReclaimingBregexp : public RegexTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { ASSERT_EQ(dll.Int("BRE_LOAD", DoublePath(GetParam())), 1); }
};

TEST_P(ReclaimingBregexp, ARecordTheLibraryFreedOrReplacedIsNeverUsedOrFreedAgain) {
    Counters counters(GetParam());
    // The sequence that used freed memory: one pattern text through every
    // command, then matched again, over and over.
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(dll.Str("BRE_MATCH", "m/a/", "a"), "0:1") << round;
        dll.Str("BRE_SUBST", "m/a/", "a");
        dll.Str("BRE_TRANS", "m/a/", "a");
        EXPECT_EQ(dll.Str("BRE_MATCH", "m/a/", "xa"), "1:1") << round;
        EXPECT_EQ(dll.Int("BRE_SPLIT", "m/a/", "bac", 0), 2) << round;
        // A substitution text matched (the freeing library refuses every
        // second try), then substituted again.
        std::string matched = dll.Str("BRE_MATCH", "s/a/b/", "ca");
        EXPECT_TRUE(matched == "1:1" || matched == "") << matched;
        EXPECT_EQ(dll.Str("BRE_SUBST", "s/a/b/", "ca"), "cb") << round;
        EXPECT_EQ(dll.Str("BRE_TRANS", "tr/a/b/", "aa"), "bb") << round;
        EXPECT_EQ(counters.badFrees(), 0) << round;
    }
    ASSERT_EQ(dll.Int("BRE_FREE"), 1);
    EXPECT_EQ(counters.live(), 0);  // every record the bridge still held was freed
    EXPECT_EQ(counters.badFrees(), 0);
}

TEST_P(ReclaimingBregexp, ATranslationIsRefusedAsAMatchOrSplitBeforeTheLibrarySeesIt) {
    Counters counters(GetParam());
    int before = counters.compiles();
    for (const char* pattern : {"tr/a/b/", "y/a/b/", "tr#a#b#", "  tr/a/b/"}) {
        EXPECT_EQ(dll.Str("BRE_MATCH", pattern, "abc"), "") << pattern;
        EXPECT_NE(dll.Str("BRE_ERRORMSG"), "") << pattern;
        EXPECT_EQ(dll.Int("BRE_HASMORERESULTS"), 0) << pattern;
        EXPECT_EQ(dll.Int("BRE_SPLIT", pattern, "abc", 0), -1) << pattern;
        EXPECT_NE(dll.Str("BRE_ERRORMSG"), "") << pattern;
    }
    EXPECT_EQ(counters.compiles(), before);
    // The same text stays a translation for BRE_TRANS, and a cached one is
    // refused too.
    EXPECT_EQ(dll.Str("BRE_TRANS", "tr/a/b/", "abc"), "bbc");
    EXPECT_EQ(dll.Str("BRE_MATCH", "tr/a/b/", "abc"), "");
    EXPECT_EQ(dll.Str("BRE_TRANS", "tr/a/b/", "aac"), "bbc");
    // Texts that only begin like one are patterns as any other.
    EXPECT_EQ(dll.Str("BRE_MATCH", "m/tr/", "xtr"), "1:2");
    EXPECT_EQ(dll.Str("BRE_MATCH", "/y/", "xy"), "1:1");
    EXPECT_EQ(dll.Str("BRE_ERRORMSG"), "");
}

INSTANTIATE_TEST_SUITE_P(Libraries, ReclaimingBregexp,
                         ::testing::Values("bregexp_double_strict.dll", "bregexp_double_recompile.dll"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).find("strict") != std::string::npos ? "Frees"
                                                                                                : "Recompiles";
                         });

}  // namespace
