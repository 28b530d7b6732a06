// The hmjre bridge against an hmjre double: loading, plain and fuzzy matches
// with their tag positions, the simple functions passed straight through,
// and what it answers without a library.
#include <cstdint>
#include <string>

#include "regex_fixture.h"

namespace {

using HmjreTest = RegexTest;

const char* kDouble = "hmjre_double.dll";

TEST_F(HmjreTest, WithoutALibraryIntegersAreMinusOneAndTextsEmpty) {
    // The first round runs before any library was loaded, the second after one was loaded and
    // freed.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(dll.Int("HMJRE_FIND_REGULAR", "a", "abc", 0), -1);
        EXPECT_EQ(dll.Int("HMJRE_FIND_REGULAR_NO_CASE_SENSE", "a", "abc", 0), -1);
        EXPECT_EQ(dll.Int("HMJRE_GET_LAST_MATCH_LENGTH"), -1);
        EXPECT_EQ(dll.Int("HMJRE_GET_LAST_MATCH_TAG_POSITION", 1), -1);
        EXPECT_EQ(dll.Int("HMJRE_GET_LAST_MATCH_TAG_LENGTH", 1), -1);
        EXPECT_EQ(dll.Int("HMJRE_ENV_CHANGED"), -1);
        EXPECT_EQ(dll.Int("HMJRE_OPTION_DIALOG", 0, 0), -1);
        EXPECT_EQ(dll.Str("HMJRE_MATCH", "a", "abc", 0, 0, -1), "");
        EXPECT_EQ(dll.Str("HMJRE_GET_TAG_POSITION", 1), "");
        EXPECT_EQ(dll.Str("HMJRE_GET_MATCH_STRING", "abcdef", "2:3"), "");
        EXPECT_EQ(dll.Str("HMJRE_GET_VERSION"), "");
        EXPECT_EQ(dll.Str("HMJRE_REPLACE_REGULAR", "a", "abc", 0, "x", 1), "");
        EXPECT_EQ(dll.Int("HMJRE_FREE"), 0);
        // ... and again after a library came and went.
        ASSERT_EQ(dll.Int("HMJRE_LOAD", DoublePath(kDouble)), 1);
        ASSERT_EQ(dll.Int("HMJRE_FREE"), 1);
    }
}

TEST_F(HmjreTest, ALibraryLackingARequiredEntryPointIsRefused) {
    EXPECT_EQ(dll.Int("HMJRE_LOAD", DoublePath("hmjre_double_partial.dll")), 0);
    // This one is a loadable DLL, but with the entry points of the other interface.
    EXPECT_EQ(dll.Int("HMJRE_LOAD", DoublePath("bregexp_double.dll")), 0);
    EXPECT_EQ(dll.Int("HMJRE_LOAD", temp / "hmjre.dll"), 0);
    EXPECT_EQ(dll.Str("HMJRE_GET_VERSION"), "");
    ASSERT_EQ(dll.Int("HMJRE_LOAD", DoublePath(kDouble)), 1);
    EXPECT_EQ(dll.Int("HMJRE_LOAD", DoublePath("hmjre_double_lean.dll")), 1);  // the first stays
    // The lean double would answer -3 here, so the 1 shows that the first library is still the one
    // in use.
    EXPECT_EQ(dll.Int("HMJRE_FIND_REGULAR", "b", "abc", 0), 1);
}

TEST_F(HmjreTest, TheDefaultNameIsFoundBesideTheProgram) {
    const std::string beside = ProgramDirectory() + "\\hmjre.dll";
    DeleteFileA(beside.c_str());
    EXPECT_EQ(dll.Int("HMJRE_LOAD", ""), 0);  // none where the system looks
    ASSERT_TRUE(CopyFileA(DoublePath(kDouble).c_str(), beside.c_str(), FALSE));
    // The name is compared without regard to case. Each round frees the library, since a load that
    // finds one in place keeps it and would not try the name.
    for (const char* name : {"", "hmjre.dll", "HmJre.Dll"}) {
        EXPECT_EQ(dll.Int("HMJRE_LOAD", name), 1) << name;
        EXPECT_EQ(dll.Str("HMJRE_MATCH", "b", "abc", 0, 0, -1), "1:1") << name;
        EXPECT_EQ(dll.Int("HMJRE_FREE"), 1);
    }
    // The last round has freed the library by now; Windows does not delete a DLL while it is
    // mapped.
    DeleteFileA(beside.c_str());
}

TEST_F(HmjreTest, MissingOptionalEntryPointsAnswerTheirOwnValues) {
    ASSERT_EQ(dll.Int("HMJRE_LOAD", DoublePath("hmjre_double_lean.dll")), 1);
    // A missing search function gives -3, which a caller can tell from the -1 of a search that
    // finds nothing.
    EXPECT_EQ(dll.Int("HMJRE_FIND_REGULAR", "b", "abc", 0), -3);
    EXPECT_EQ(dll.Int("HMJRE_FIND_REGULAR_NO_CASE_SENSE", "b", "abc", 0), -3);
    EXPECT_EQ(dll.Int("HMJRE_GET_LAST_MATCH_LENGTH"), -1);
    EXPECT_EQ(dll.Int("HMJRE_GET_LAST_MATCH_TAG_POSITION", 1), -1);
    EXPECT_EQ(dll.Int("HMJRE_GET_LAST_MATCH_TAG_LENGTH", 1), -1);
    EXPECT_EQ(dll.Int("HMJRE_ENV_CHANGED"), -1);
    EXPECT_EQ(dll.Str("HMJRE_REPLACE_REGULAR", "b", "abc", 0, "x", 1), "");
    // The record interface is all there.
    EXPECT_EQ(dll.Str("HMJRE_MATCH", "b", "abc", 0, 0, -1), "1:1");
}

TEST_F(HmjreTest, TheVersionIsReadOnceAndWrittenInHexadecimal) {
    // Holding the module keeps it in memory across HMJRE_FREE, so a version set through it is
    // still there when the bridge loads the library again.
    DoubleModule held(kDouble);
    auto setVersion = held.Proc<void (*)(WORD)>("DoubleSetVersion");
    ASSERT_EQ(dll.Int("HMJRE_LOAD", DoublePath(kDouble)), 1);
    EXPECT_EQ(dll.Str("HMJRE_GET_VERSION"), "1.25");
    // The high byte is written without a leading zero and the low byte with two digits, both in
    // hexadecimal: 0x1A03 becomes "1a.03" and 0x0005 becomes "0.05". The new value shows only
    // after HMJRE_FREE, which drops the text kept from the first call.
    setVersion(0x1A03);
    EXPECT_EQ(dll.Str("HMJRE_GET_VERSION"), "1.25");  // kept from the first call
    ASSERT_EQ(dll.Int("HMJRE_FREE"), 1);
    ASSERT_EQ(dll.Int("HMJRE_LOAD", DoublePath(kDouble)), 1);
    EXPECT_EQ(dll.Str("HMJRE_GET_VERSION"), "1a.03");
    setVersion(0x0005);
    ASSERT_EQ(dll.Int("HMJRE_FREE"), 1);
    ASSERT_EQ(dll.Int("HMJRE_LOAD", DoublePath(kDouble)), 1);
    EXPECT_EQ(dll.Str("HMJRE_GET_VERSION"), "0.05");
}

// The fixture holds the same module as the bridge, so the counts it reads are those the bridge
// causes, and they can still be read after HMJRE_FREE.
class LoadedHmjre : public RegexTest {
protected:
    void SetUp() override { ASSERT_EQ(dll.Int("HMJRE_LOAD", DoublePath(kDouble)), 1); }
    int Count(const char* what) { return held.Proc<int (*)(const char*)>("DoubleCount")(what); }
    DoubleModule held{kDouble};
};

TEST_F(LoadedHmjre, APlainMatchGivesItsPositionAndItsTags) {
    // The arguments after the text are the start, the flags and the fuzzy mode, where -1 asks for
    // a plain match. The answer is start:length, counted from 0.
    EXPECT_EQ(dll.Str("HMJRE_MATCH", "c(d)(e)", "abcdef", 0, 0, -1), "2:3");
    EXPECT_EQ(dll.Str("HMJRE_GET_TAG_POSITION", 1), "3:1");
    EXPECT_EQ(dll.Str("HMJRE_GET_TAG_POSITION", 2), "4:1");
    // Tags are numbered from 1. 0 does not stand for the whole match, and a number without a tag
    // gives an empty text.
    for (int n : {0, 3, 10, -1}) EXPECT_EQ(dll.Str("HMJRE_GET_TAG_POSITION", n), "") << n;
    // From a start on; a start outside the text finds nothing.
    EXPECT_EQ(dll.Str("HMJRE_MATCH", "b", "abcabc", 2, 0, -1), "4:1");
    EXPECT_EQ(dll.Str("HMJRE_MATCH", "b", "abcabc", 7, 0, -1), "");
    EXPECT_EQ(dll.Str("HMJRE_MATCH", "b", "abcabc", -1, 0, -1), "");
    EXPECT_EQ(dll.Str("HMJRE_MATCH", "z", "abcabc", 0, 0, -1), "");
    // A failed match leaves the last match's tags.
    EXPECT_EQ(dll.Str("HMJRE_MATCH", "(c)", "abcabc", 0, 0, -1), "2:1");
    EXPECT_EQ(dll.Str("HMJRE_MATCH", "(z)", "abcabc", 0, 0, -1), "");
    // The 2:1 is from the match on "(c)". A fuzzy match that fails behaves differently and takes
    // the tags away.
    EXPECT_EQ(dll.Str("HMJRE_GET_TAG_POSITION", 1), "2:1");
    EXPECT_EQ(dll.Str("HMJRE_MATCH", "(", "abc", 0, 0, -1), "");  // not compiled
}

TEST_F(LoadedHmjre, EachPatternIsOpenedAndCompiledOnceAndClosedAtTheEnd) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dll.Str("HMJRE_MATCH", "b", "abc", 0, 0, -1), "1:1");
        EXPECT_EQ(dll.Str("HMJRE_MATCH", "c", "abc", 0, 0, -1), "2:1");
    }
    // Six matches use two patterns, and each pattern keeps its handle for the later rounds.
    EXPECT_EQ(Count("opens"), 2);
    EXPECT_EQ(Count("compiles"), 2);
    // A pattern that does not compile is tried again next time.
    dll.Str("HMJRE_MATCH", "(", "abc", 0, 0, -1);
    dll.Str("HMJRE_MATCH", "(", "abc", 0, 0, -1);
    // The two attempts on "(" add one open and not two: the handle is kept after the failed
    // compilation and used for the next try. It also has to be closed, which makes three closes at
    // the end.
    EXPECT_EQ(Count("opens"), 3);
    ASSERT_EQ(dll.Int("HMJRE_FREE"), 1);
    EXPECT_EQ(Count("closes"), 3);
}

// The text is passed in, so no match has to come first. Both numbers are required and neither may
// be negative, and a length past the end is cut: "4:100" leaves the 2 bytes "ef".
TEST_F(LoadedHmjre, MatchStringsArePiecesOfTheGivenText) {
    struct Case {
        const char* position;
        const char* piece;
    };
    const Case cases[] = {{"2:3", "cde"}, {"2:0", ""}, {"-1:3", ""}, {"4:100", "ef"},
                          {"2", ""},      {":3", ""},  {"2:", ""},   {"0:6", "abcdef"}};
    for (const Case& c : cases)
        EXPECT_EQ(dll.Str("HMJRE_GET_MATCH_STRING", "abcdef", c.position), c.piece) << c.position;
}

TEST_F(LoadedHmjre, AFuzzyMatchIsTranslatedBackToTheRealText) {
    // The double folds case and drops blanks: "Big World" is found as "bigworld".
    const std::string text = "Hello Big World";
    // The converted text is "hellobigworld", where the match is at 5 with length 8 and the tag at
    // 8 with length 3. In the real text the match begins at 6 and spans 9 bytes, as the blank
    // inside it counts again, and the tag begins at 10.
    EXPECT_EQ(dll.Str("HMJRE_MATCH", "BIG (WOR)LD", text, 0, 0, 1), "6:9");
    EXPECT_EQ(dll.Str("HMJRE_GET_TAG_POSITION", 1), "10:3");
    EXPECT_EQ(Count("mode"), 1);
    // The start is a position in the real text too: from 5 on, the "o" at 4 is passed over and the
    // one at 11 is found.
    EXPECT_EQ(dll.Str("HMJRE_MATCH", "o", text, 5, 0, 0), "11:1");
    // Two fuzzy matches have succeeded by now, so a count of 1 means that the record of the first
    // was closed when the second took its place.
    EXPECT_EQ(Count("fuzzy"), 1);  // the last successful fuzzy record is kept

    // A fuzzy match that fails leaves no record, and the tags of the fuzzy
    // match before it can no longer be translated: none are given.
    EXPECT_EQ(dll.Str("HMJRE_MATCH", "BIG (WOR)LD", text, 0, 0, 1), "6:9");
    EXPECT_EQ(dll.Str("HMJRE_MATCH", "zzz", text, 0, 0, 1), "");
    // The record of the earlier match must go as well, or its tags would be translated through a
    // conversion that no longer belongs to the last call.
    EXPECT_EQ(Count("fuzzy"), 0);
    EXPECT_EQ(dll.Str("HMJRE_GET_TAG_POSITION", 1), "");
    EXPECT_EQ(dll.Str("HMJRE_MATCH", "x", text, 0, 0, 99), "");  // a conversion the library refuses
    EXPECT_EQ(Count("fuzzy"), 0);
    EXPECT_EQ(Count("badCloses"), 0);

    // A plain match after a fuzzy one reads untranslated tags.
    EXPECT_EQ(dll.Str("HMJRE_MATCH", "BIG (WOR)LD", text, 0, 0, 1), "6:9");
    EXPECT_EQ(dll.Str("HMJRE_MATCH", "(W)orld", text, 0, 0, -1), "10:5");
    // The plain match has closed the fuzzy record. Were it still in use, the tag at 10 would be
    // taken for a position in the converted text and moved.
    EXPECT_EQ(Count("fuzzy"), 0);
    EXPECT_EQ(dll.Str("HMJRE_GET_TAG_POSITION", 1), "10:1");
    ASSERT_EQ(dll.Int("HMJRE_FREE"), 1);
    EXPECT_EQ(Count("badCloses"), 0);
}

TEST_F(LoadedHmjre, TheLineCountOfAMultiLineTextGoesIntoTheFuzzyFlags) {
    auto lastFlags = held.Proc<uint32_t (*)()>("DoubleLastFlags");
    struct Case {
        int lines;
        uint32_t flags;
        uint32_t passed;
    };
    // With bit 0x100 set, the line feeds are counted up to 256, and the count less one, modulo 16,
    // goes into the top four bits. 3 line feeds give 2, hence 0x20000000. 300 are taken as 256,
    // and 255 modulo 16 is 15, hence 0xF0000000; without the limit, 299 would give 11. The other
    // flag bits pass unchanged.
    const Case cases[] = {
        {0, 0x100, 0},  // no line feed: the bit is cleared
        {1, 0x100, 0x100},
        {3, 0x100, 0x20000100},
        {16, 0x101, 0xF0000101},
        {17, 0x100, 0x00000100},   // (17 - 1) modulo 16
        {300, 0x100, 0xF0000100},  // counted up to 256
        {3, 0x2, 0x2},             // without the bit the text is not counted
    };
    for (const Case& c : cases) {
        std::string text = "x";
        // Each round adds one line feed, so c.lines is the number of line feeds and the text has
        // one line more.
        for (int i = 0; i < c.lines; ++i) text += "\nx";
        EXPECT_EQ(dll.Str("HMJRE_MATCH", "x", text, 0, static_cast<int>(c.flags), 0), "0:1");
        EXPECT_EQ(lastFlags(), c.passed) << c.lines << " lines";
    }
}

TEST_F(LoadedHmjre, TheSimpleFunctionsArePassedStraightThrough) {
    // In "abbbc" the match "bb" starts at 1 and its tag is the second "b", at 2. The three calls
    // that follow read what this search left behind.
    EXPECT_EQ(dll.Int("HMJRE_FIND_REGULAR", "b(b)", "abbbc", 0), 1);
    EXPECT_EQ(dll.Int("HMJRE_GET_LAST_MATCH_LENGTH"), 2);
    EXPECT_EQ(dll.Int("HMJRE_GET_LAST_MATCH_TAG_POSITION", 1), 2);
    EXPECT_EQ(dll.Int("HMJRE_GET_LAST_MATCH_TAG_LENGTH", 1), 1);
    EXPECT_EQ(dll.Int("HMJRE_FIND_REGULAR", "B", "abc", 0), -1);
    EXPECT_EQ(dll.Int("HMJRE_FIND_REGULAR_NO_CASE_SENSE", "B", "abc", 0), 1);
    // The result is counted from the beginning of the text, not from the start of 2.
    EXPECT_EQ(dll.Int("HMJRE_FIND_REGULAR", "b", "abcb", 2), 3);
    // Nothing is found outside the text; the library is not asked.
    EXPECT_EQ(dll.Int("HMJRE_FIND_REGULAR", "b", "abcb", 5), -1);
    EXPECT_EQ(dll.Int("HMJRE_FIND_REGULAR", "b", "abcb", -1), -1);
    EXPECT_EQ(dll.Int("HMJRE_ENV_CHANGED"), 7);
    // The last argument chooses between replacing every match (1) and only the first (0), as the
    // next call shows with "aXcb".
    EXPECT_EQ(dll.Str("HMJRE_REPLACE_REGULAR", "b", "abcb", 0, "XY", 1), "aXYcXY");
    EXPECT_EQ(dll.Str("HMJRE_REPLACE_REGULAR_NO_CASE_SENSE", "B", "abcb", 0, "X", 0), "aXcb");
    EXPECT_EQ(dll.Str("HMJRE_REPLACE_REGULAR", "(", "abcb", 0, "X", 1), "");  // the library gave no text
}

TEST_F(LoadedHmjre, TheOptionDialogGetsTheWindowWidenedWithItsSign) {
    auto lastWindow = held.Proc<intptr_t (*)()>("DoubleLastWindow");
    // The cast makes a positive 64-bit number of 0xFFFFFFFE. The bridge takes its low 32 bits as a
    // signed value, so the library receives -2, the way Windows widens 32-bit window handles. The
    // double answers one more than the second argument.
    EXPECT_EQ(dll.Int("HMJRE_OPTION_DIALOG", static_cast<intptr_t>(0xFFFFFFFE), 5), 6);
    EXPECT_EQ(lastWindow(), -2);
    EXPECT_EQ(dll.Int("HMJRE_OPTION_DIALOG", 0x1234, 0), 1);
    EXPECT_EQ(lastWindow(), 0x1234);
}

// The fixture and the bridge share one loaded module, so a mode set through misbehave governs the
// bridge's next calls. Mode 0 makes the library behave.
class HostileHmjre : public RegexTest {
protected:
    void SetUp() override {
        ASSERT_EQ(dll.Int("HMJRE_LOAD", DoublePath("hmjre_double_bad.dll")), 1);
        misbehave = held.Proc<void (*)(int)>("DoubleMisbehave");
        ASSERT_NE(misbehave, nullptr);
    }
    DoubleModule held{"hmjre_double_bad.dll"};
    void (*misbehave)(int) = nullptr;
};

TEST_F(HostileHmjre, PositionsAndTextsThatLieAreFailures) {
    struct Case {
        int mode;
        int fuzzyMode;
        const char* what;
    };
    // The same lie about the position is told in a plain match (-1) and in a fuzzy one (0),
    // because the fuzzy one has to be checked against the converted text before it is translated
    // back.
    const Case cases[] = {
        {1, -1, "a match position beyond the text"},
        {2, -1, "a negative match length"},
        {1, 0, "a fuzzy match position beyond the converted text"},
        {3, 0, "a converted pattern without terminator"},
        {6, 0, "a real area beyond the text"},
    };
    for (const Case& c : cases) {
        misbehave(c.mode);
        EXPECT_EQ(dll.Str("HMJRE_MATCH", "c(d)", "abcdef", 0, 0, c.fuzzyMode), "") << c.what;
        // The refused match must not leave tags either. No match has succeeded in this test yet,
        // so there are no older ones to fall back on.
        EXPECT_EQ(dll.Str("HMJRE_GET_TAG_POSITION", 1), "") << c.what;
    }
    misbehave(0);
    // The pattern that failed under each lie works again once the library behaves. This match also
    // has to come before mode 5, so that its tag is there to be asked for and only the tag
    // position is false.
    EXPECT_EQ(dll.Str("HMJRE_MATCH", "c(d)", "abcdef", 0, 0, -1), "2:2");
    misbehave(5);  // a tag position of 2^30
    EXPECT_EQ(dll.Str("HMJRE_GET_TAG_POSITION", 1), "");
    misbehave(4);  // a replacement without terminator
    EXPECT_EQ(dll.Str("HMJRE_REPLACE_REGULAR", "b", "abc", 0, "x", 1), "");
    misbehave(0);
    EXPECT_EQ(dll.Int("HMJRE_FREE"), 1);
}

}  // namespace
