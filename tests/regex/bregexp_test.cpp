// The bregexp bridge against a bregexp-compatible double: loading, the four
// commands, the walked positions, the pattern cache, and what it answers
// without a library.
#include <string>

#include "regex_fixture.h"
#include "support/message_box_closer.h"

namespace {

using BregexpTest = RegexTest;

const char* kDouble = "bregexp_double.dll";

// These answers must hold both before the first load and after BRE_FREE. BRE_SPLIT gives -1
// because its result is otherwise a count of parts, and BRE_ERRORMSG stays empty because a missing
// library is not reported as a message. Nothing here changes the state, so the checks can run at
// either point.
void ExpectEmptyAnswers(const TovelkaDll& dll) {
    EXPECT_EQ(dll.Str("BRE_MATCH", "m/a/", "abc"), "");
    EXPECT_EQ(dll.Str("BRE_SUBST", "s/a/b/", "abc"), "");
    EXPECT_EQ(dll.Str("BRE_TRANS", "tr/a/b/", "abc"), "");
    EXPECT_EQ(dll.Int("BRE_SPLIT", "m/,/", "a,b", 0), -1);
    EXPECT_EQ(dll.Str("BRE_GETNEXT"), "");
    EXPECT_EQ(dll.Int("BRE_HASMORERESULTS"), 0);
    EXPECT_EQ(dll.Str("BRE_POSTOSTR", "0:1"), "");
    EXPECT_EQ(dll.Str("BRE_ERRORMSG"), "");
    EXPECT_EQ(dll.Str("BRE_VERSION"), "");
    EXPECT_EQ(dll.Int("BRE_FREE"), 0);
}

TEST_F(BregexpTest, WithoutALibraryEveryExportAnswersItsEmptyValue) {
    ExpectEmptyAnswers(dll);
    ASSERT_EQ(dll.Int("BRE_LOAD", DoublePath(kDouble)), 1);
    EXPECT_EQ(dll.Int("BRE_FREE"), 1);
    // The same answers after a load and a free show that BRE_FREE lets go of the library and does
    // not merely empty a cache.
    ExpectEmptyAnswers(dll);
}

TEST_F(BregexpTest, FilesThatAreNoUsableLibraryAreRefusedAndKeepTheLoadedOne) {
    temp.File("not_a_dll.dll", "MZ this is text, not an image");
    WriteBytes(temp / "x86.dll", Pe32DllImage());
    const std::string refused[] = {
        temp / "missing.dll",                      // no such file
        temp / "not_a_dll.dll",                    // not an image
        temp / "x86.dll",                          // an image for another machine
        DoublePath("bregexp_double_partial.dll"),  // lacks BRegexpVersion
        DoublePath("hmjre_double.dll"),            // another interface altogether
        temp.Path(),                               // a folder
    };
    // It has to exist before the loop, since the check after the loop asks it for the boxes that
    // the loads raised.
    MessageBoxCloser boxes;
    for (const std::string& file : refused) {
        EXPECT_EQ(dll.Int("BRE_LOAD", file), 0) << file;
        EXPECT_EQ(dll.Str("BRE_VERSION"), "") << file;
    }
    EXPECT_TRUE(boxes.Boxes().empty());  // refused quietly
    // Nothing refused stays loaded.
    EXPECT_EQ(GetModuleHandleA(DoublePath("bregexp_double_partial.dll").c_str()), nullptr);

    // Six refusals in a row must not keep a good library from loading afterwards.
    ASSERT_EQ(dll.Int("BRE_LOAD", DoublePath(kDouble)), 1);
    // A second load keeps the first library, whatever it names.
    EXPECT_EQ(dll.Int("BRE_LOAD", DoublePath("bregexp_double_bad.dll")), 1);
    // GetModuleHandleA finds a module only if it is already in the process and never loads one, so
    // null shows that the second file did not stay loaded.
    EXPECT_EQ(GetModuleHandleA(DoublePath("bregexp_double_bad.dll").c_str()), nullptr);
    EXPECT_EQ(dll.Str("BRE_VERSION"), "bregexp double 1.0");
}

TEST_F(BregexpTest, TheDefaultNameIsFoundBesideTheProgramButNotInTheCurrentFolder) {
    const std::string beside = ProgramDirectory() + "\\bregonig.dll";
    // Planted in the current folder only: not taken.
    ASSERT_TRUE(CopyFileA(DoublePath(kDouble).c_str(), (temp / "bregonig.dll").c_str(), FALSE));
    // A copy left by an earlier run would make the load below succeed. The result is ignored
    // because the file is normally absent.
    DeleteFileA(beside.c_str());
    ASSERT_EQ(dll.Int("SETCURDIR", temp.Path()), 1);
    EXPECT_EQ(dll.Int("BRE_LOAD", ""), 0);

    ASSERT_TRUE(CopyFileA(DoublePath(kDouble).c_str(), beside.c_str(), FALSE));
    // Each round ends with BRE_FREE because a load keeps a library that is already there: without
    // the free, the second and third name would answer 1 untested.
    for (const char* name : {"", "bregonig.dll", "BREGONIG.DLL"}) {
        EXPECT_EQ(dll.Int("BRE_LOAD", name), 1) << name;
        EXPECT_EQ(dll.Str("BRE_MATCH", "m/b/", "abc"), "1:1") << name;
        EXPECT_EQ(dll.Int("BRE_FREE"), 1);
    }
    // This comes after the last BRE_FREE, as Windows does not delete a DLL that is still mapped.
    DeleteFileA(beside.c_str());
}

// The default name is not taken from the current folder, as the test above shows, but another bare
// file name is looked up there. SETCURDIR sets that folder.
TEST_F(BregexpTest, ARelativePathIsResolvedAgainstTheLibrarysCurrentFolder) {
    ASSERT_EQ(dll.Int("SETCURDIR", ProgramDirectory() + "\\doubles"), 1);
    EXPECT_EQ(dll.Int("BRE_LOAD", "bregexp_double.dll"), 1);
    EXPECT_EQ(dll.Str("BRE_VERSION"), "bregexp double 1.0");
}

class LoadedBregexp : public RegexTest {
protected:
    void SetUp() override { ASSERT_EQ(dll.Int("BRE_LOAD", DoublePath(kDouble)), 1); }
    // Reads the remaining positions to the end, so a second call finds nothing. The loop asks
    // BRE_HASMORERESULTS instead of waiting for an empty text, because a group that took no part
    // is an empty text in the middle of the walk. The limit of 100 ends the loop if the bridge
    // never reports the end, and the BRE_GETNEXT after it then fails the test.
    std::vector<std::string> Walk() {
        std::vector<std::string> words;
        while (dll.Int("BRE_HASMORERESULTS") && words.size() < 100) words.push_back(dll.Str("BRE_GETNEXT"));
        EXPECT_EQ(dll.Str("BRE_GETNEXT"), "");
        return words;
    }
};

TEST_F(LoadedBregexp, AMatchGivesItsPositionAndTheGroupsAreWalkedInOrder) {
    // Positions are written as start:length, with the start counted from 0: in "abcdef" the match
    // "cde" starts at 2 and is 3 long.
    EXPECT_EQ(dll.Str("BRE_MATCH", "m/c(d)(e)/", "abcdef"), "2:3");
    EXPECT_EQ(dll.Str("BRE_POSTOSTR", "2:3"), "cde");
    EXPECT_EQ(Walk(), (std::vector<std::string>{"3:1", "4:1"}));
    EXPECT_EQ(dll.Int("BRE_HASMORERESULTS"), 0);

    // A group that took no part reads as no position, in its place.
    EXPECT_EQ(dll.Str("BRE_MATCH", "m/(x)?(c)/", "abc"), "2:1");
    EXPECT_EQ(Walk(), (std::vector<std::string>{"", "2:1"}));

    // A match without groups, and a failed match, leave nothing to walk.
    EXPECT_EQ(dll.Str("BRE_MATCH", "m/(b)/", "abc"), "1:1");
    // The match before left its group unwalked, so the 0 that follows shows that a new match
    // discards old positions even when it has no groups of its own.
    EXPECT_EQ(dll.Str("BRE_MATCH", "m/b/", "abc"), "1:1");
    EXPECT_EQ(dll.Int("BRE_HASMORERESULTS"), 0);
    EXPECT_EQ(dll.Str("BRE_MATCH", "m/(b)/", "abc"), "1:1");
    EXPECT_EQ(dll.Str("BRE_MATCH", "m/(z)/", "abc"), "");
    EXPECT_EQ(dll.Int("BRE_HASMORERESULTS"), 0);
    EXPECT_EQ(dll.Str("BRE_POSTOSTR", "0:2"), "ab");  // the last text is that of the failed match
}

TEST_F(LoadedBregexp, PositionsCountBytesOfDoubleByteText) {
    // The three characters before the match take two bytes each, which puts it at 6. Its two
    // characters make 4 bytes, and the group starts one character later, at 8. The numbers hold
    // only if the literals are compiled in a double-byte code page.
    EXPECT_EQ(dll.Str("BRE_MATCH", "m/テ(キ)/", "日本語テキスト"), "6:4");
    EXPECT_EQ(dll.Str("BRE_POSTOSTR", "6:4"), "テキ");
    EXPECT_EQ(dll.Str("BRE_GETNEXT"), "8:2");
}

// An offset cut to 16 bits would turn 70000 into 4464. The text has 140003 bytes, and the split
// leaves out the 3 bytes of the separator, so the second part starts at 70003.
TEST_F(LoadedBregexp, PositionsBeyondSixtyFourKilobytesStayWhole) {
    std::string text(70000, 'a');
    text += "XYZ";
    text += std::string(70000, 'b');
    EXPECT_EQ(dll.Str("BRE_MATCH", "m/X(Y)Z/", text), "70000:3");
    EXPECT_EQ(dll.Str("BRE_GETNEXT"), "70001:1");
    EXPECT_EQ(dll.Str("BRE_POSTOSTR", "70000:3"), "XYZ");
    EXPECT_EQ(dll.Int("BRE_SPLIT", "m/XYZ/", text, 0), 2);
    EXPECT_EQ(dll.Str("BRE_GETNEXT"), "0:70000");
    EXPECT_EQ(dll.Str("BRE_GETNEXT"), "70003:70000");
}

TEST_F(LoadedBregexp, ASplitGivesItsPartsToWalk) {
    EXPECT_EQ(dll.Int("BRE_SPLIT", "m/,/", "a,bb,c", 0), 3);
    EXPECT_EQ(Walk(), (std::vector<std::string>{"0:1", "2:2", "5:1"}));
    EXPECT_EQ(dll.Str("BRE_POSTOSTR", "2:2"), "bb");
    // The last argument limits the number of parts, and 0 sets no limit. With 2, the last part
    // keeps the rest unsplit: "bb,c" is 2:4.
    EXPECT_EQ(dll.Int("BRE_SPLIT", "m/,/", "a,bb,c", 2), 2);
    EXPECT_EQ(Walk(), (std::vector<std::string>{"0:1", "2:4"}));
    // No parts: -1 and nothing to walk.
    EXPECT_EQ(dll.Int("BRE_SPLIT", "m/,/", "", 0), -1);
    EXPECT_EQ(dll.Int("BRE_HASMORERESULTS"), 0);
    // A pattern that the library rejects gives the same -1 as a text without parts.
    EXPECT_EQ(dll.Int("BRE_SPLIT", "m/(/", "a,b", 0), -1);
}

TEST_F(LoadedBregexp, SubstitutionAndTranslationLeaveThePositionsAlone) {
    EXPECT_EQ(dll.Str("BRE_MATCH", "m/(b)/", "abc"), "1:1");
    EXPECT_EQ(dll.Str("BRE_SUBST", "s/b/XY/g", "abcb"), "aXYcXY");
    EXPECT_EQ(dll.Str("BRE_SUBST", "s/b/XY/", "abcb"), "aXYcb");
    EXPECT_EQ(dll.Str("BRE_SUBST", "s/z/XY/g", "abcb"), "abcb");  // nothing substituted: the text
    EXPECT_EQ(dll.Str("BRE_SUBST", "s/([^ ]+) ([^ ]+)/$2 $1/", "日本 語"), "語 日本");
    EXPECT_EQ(dll.Str("BRE_TRANS", "tr/a-c/A-C/", "abcd"), "ABCd");
    // The group of the match at the top is still waiting after all the commands in between. The
    // text for BRE_POSTOSTR is also still that of the match, "abc", and not the "abcb" of the
    // substitutions.
    EXPECT_EQ(dll.Int("BRE_HASMORERESULTS"), 1);
    EXPECT_EQ(dll.Str("BRE_GETNEXT"), "1:1");
    EXPECT_EQ(dll.Str("BRE_POSTOSTR", "0:3"), "abc");
}

TEST_F(LoadedBregexp, ARejectedPatternAnswersEmptyAndLeavesTheLibrarysMessage) {
    EXPECT_EQ(dll.Str("BRE_SUBST", "s/(/x/", "abc"), "");
    EXPECT_NE(dll.Str("BRE_ERRORMSG"), "");
    EXPECT_EQ(dll.Str("BRE_MATCH", "m/a/", "abc"), "0:1");
    // The message belongs to the latest command: a match that succeeds clears the one left by the
    // rejected substitution.
    EXPECT_EQ(dll.Str("BRE_ERRORMSG"), "");
    EXPECT_EQ(dll.Str("BRE_TRANS", "m/a/", "abc"), "");
    EXPECT_EQ(dll.Str("BRE_MATCH", "m/unclosed", "abc"), "");
    EXPECT_EQ(dll.Str("BRE_ERRORMSG"), "double: the pattern is not closed");
}

TEST_F(LoadedBregexp, MalformedPositionTextsGiveNothing) {
    // BRE_POSTOSTR cuts from the text of the last match, so one is needed before the table can be
    // read.
    EXPECT_EQ(dll.Str("BRE_MATCH", "m/b/", "abcdef"), "1:1");
    struct Case {
        const char* position;
        const char* piece;
    };
    // Both numbers must be there and neither may be negative. A leading blank is skipped, and
    // whatever follows the second number is ignored, so "1:2:3" reads as 1:2. A length past the
    // end is cut: from 4, only 2 of the 100 bytes exist. A start past the end gives nothing.
    const Case cases[] = {{"5", ""},     {":5", ""},   {"5:", ""},        {"", ""},
                          {"-1:2", ""},  {"2:-1", ""}, {" 2:3", "cde"},   {"4:100", "ef"},
                          {"100:1", ""}, {"2:0", ""},  {"0:6", "abcdef"}, {"1:2:3", "bc"}};
    for (const Case& c : cases) EXPECT_EQ(dll.Str("BRE_POSTOSTR", c.position), c.piece) << c.position;
}

TEST_F(LoadedBregexp, EachPatternIsCompiledOnceAndEveryRecordIsFreedOnce) {
    // The test's own hold on the module lets the counters be read after BRE_FREE has released the
    // bridge's.
    DoubleModule held(kDouble);
    auto compiles = held.Proc<int (*)()>("DoubleCompileCount");
    auto live = held.Proc<int (*)()>("DoubleLiveRecords");
    auto badFrees = held.Proc<int (*)()>("DoubleBadFrees");
    int before = compiles();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dll.Str("BRE_MATCH", "m/b/", "abc"), "1:1");
        EXPECT_EQ(dll.Int("BRE_SPLIT", "m/b/", "abc", 0), 2);
        EXPECT_EQ(dll.Str("BRE_SUBST", "s/b/x/", "abc"), "axc");
    }
    // Nine commands need two compilations: the match and the split share the record of "m/b/", and
    // the substitution has its own.
    EXPECT_EQ(compiles() - before, 2);
    // The empty pattern is never cached: compiled each time, and its records
    // are still freed.
    EXPECT_EQ(dll.Str("BRE_MATCH", "", "abc"), "0:0");
    EXPECT_EQ(dll.Str("BRE_MATCH", "", "abc"), "0:0");
    EXPECT_EQ(compiles() - before, 4);
    // Two cached records and two from the empty pattern are alive until BRE_FREE.
    EXPECT_EQ(live(), 4);
    ASSERT_EQ(dll.Int("BRE_FREE"), 1);
    EXPECT_EQ(live(), 0);
    EXPECT_EQ(badFrees(), 0);
}

}  // namespace
