// The file and directory queries through the DLL on real files made under the
// Wine prefix's temp folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/temp_tree.h"
#include "files_query/test_times.h"
#include "support/tovelka_dll.h"

namespace {

// Adds the quotes without escaping, so the path must not hold a double quote itself.
std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// On success the call returns the length without the terminator, which is why the string is built
// from n. This holds as long as the directory fits in MAX_PATH.
std::string CurrentProcessDirectory() {
    char dir[MAX_PATH];
    DWORD n = GetCurrentDirectoryA(MAX_PATH, dir);
    return std::string(dir, n);
}

// Gives each test its own directory tree and a handle on the DLL. Members are built in the order
// declared and destroyed in reverse, and TearDown runs before any of them is destroyed.
class QueryExports : public ::testing::Test {
protected:
    // A test may have moved the process into the tree with SETCURDIR. Windows does not remove a
    // directory that is some process's current one, so the process has to leave before the tree is
    // destroyed.
    void TearDown() override { SetCurrentDirectoryA(startDir.c_str()); }

    // Takes a std::string and so cannot pass null; tests that need a null argument call dll.Str
    // directly.
    std::string Str(const char* name, const std::string& arg) { return dll.Str(name, arg); }

    // Declared first so that it is read before the DLL is loaded and before a test can change
    // directory.
    const std::string startDir = CurrentProcessDirectory();
    TovelkaDll dll;
    TempTree tree;
};

}  // namespace

// ---------------------------------------------------------------- names

TEST_F(QueryExports, LongNameSpellsEachComponentAsOnDisk) {
    // The names on disk are in mixed case and the query below spells them differently, so a match
    // shows that the spelling was read from the directory and not copied from the argument.
    tree.File("Sub Dir\\File Name.Text", "x");
    const std::string lower = tree.Path() + "\\sub dir\\FILE NAME.text";
    EXPECT_EQ(Str("GETLONGNAME", lower), tree / "Sub Dir\\File Name.Text");
    // EXISTFILE answers with the full long name instead of a flag; an empty text means not found.
    EXPECT_EQ(Str("EXISTFILE", lower), tree / "Sub Dir\\File Name.Text");
    // A missing file in an existing directory is completed as written.
    EXPECT_EQ(Str("GETLONGNAME", tree.Path() + "\\SUB DIR\\new.txt"), tree / "Sub Dir\\new.txt");
    // The same path that GETLONGNAME completes is refused here, because the file itself must
    // exist.
    EXPECT_EQ(Str("EXISTFILE", tree.Path() + "\\SUB DIR\\new.txt"), "");
    // A missing directory on the way gives nothing.
    EXPECT_EQ(Str("GETLONGNAME", tree.Path() + "\\nodir\\x"), "");
    EXPECT_EQ(Str("GETSHORTNAME", tree.Path() + "\\nodir\\x"), "");
    for (const char* name : {"GETLONGNAME", "GETSHORTNAME"}) {
        // A drive root has no component to look up; only its letter is put in upper case.
        EXPECT_EQ(Str(name, "c:\\"), "C:\\") << name;
        EXPECT_EQ(Str(name, "*.txt"), "") << name;
        EXPECT_EQ(Str(name, tree / "*"), "") << name;
        EXPECT_EQ(Str(name, "1:\\x"), "") << name;
    }
    // Null and the empty text must behave alike, and across the two exports as well.
    EXPECT_EQ(dll.Str("EXISTFILE", nullptr), dll.Str("GETLONGNAME", "")) << "both name the current directory";
}

TEST_F(QueryExports, ShortNameRoundTripsThroughExistFile) {
    tree.File("a rather long directory name\\another long file name.text");
    tree.File("short\\x.txt");
    const std::string longPath = tree / "a rather long directory name\\another long file name.text";
    // Needs a file system that offers short names. Both long components exceed the 8.3 form, so
    // the result has to differ from the long path.
    const std::string shortPath = Str("GETSHORTNAME", longPath);
    ASSERT_FALSE(shortPath.empty());
    EXPECT_NE(shortPath, longPath);
    EXPECT_EQ(Str("EXISTFILE", shortPath), longPath);
    EXPECT_EQ(Str("GETLONGNAME", shortPath), longPath);
    // Names already short stay as they are.
    const std::string already = Str("GETSHORTNAME", tree / "short\\x.txt");
    // The last 12 characters are "\short" and "\x.txt", 6 each. Only this tail is compared, since
    // directories above the tree may themselves have been shortened.
    EXPECT_EQ(already.substr(already.size() - 12), "\\short\\x.txt");
}

TEST_F(QueryExports, APathTakenWholeMayComeInOnePairOfQuotes) {
    tree.File("a dir\\a b.txt");
    // Single quotes are legal in Windows file names, so this file can be told apart from a quoted
    // argument.
    tree.File("'odd'.txt");
    const std::string path = tree / "a dir\\a b.txt";
    EXPECT_EQ(Str("EXISTFILE", Quoted(path)), path);
    EXPECT_EQ(Str("GETLONGNAME", Quoted(path)), path);
    EXPECT_NE(Str("GETSHORTNAME", Quoted(path)), "");
    EXPECT_EQ(Str("EXISTFILE", "'" + path + "'"), path);
    EXPECT_EQ(Str("EXISTFILE", "\"" + path), "");               // a pair, not a lone quote
    EXPECT_EQ(Str("EXISTFILE", "\"\""), Str("EXISTFILE", ""));  // quoted nothing is nothing
    // Quotes that do not enclose the path are part of it.
    EXPECT_EQ(Str("EXISTFILE", tree / "'odd'.txt"), tree / "'odd'.txt");
    // SETCURDIR follows the same quoting rule, and the stored directory comes back without quotes.
    ASSERT_EQ(dll.Int("SETCURDIR", Quoted(tree / "a dir")), 1);
    EXPECT_EQ(dll.Str("GETCURDIR"), tree / "a dir");
}

TEST_F(QueryExports, NamesWithTrailByte5C) {
    // In Shift-JIS 表 is 95 5C and ソ is 83 5C, and 5C is also the backslash. Code that splits a
    // path byte by byte would cut these names in the middle of a character.
    tree.File("表示\\ソフト.txt");
    EXPECT_EQ(Str("EXISTFILE", tree / "表示\\ソフト.txt"), tree / "表示\\ソフト.txt");
    EXPECT_EQ(Str("GETLONGNAME", tree / "表示\\無い.txt"), tree / "表示\\無い.txt");
    EXPECT_EQ(Str("SIZEOF", tree / "表示\\ソフト.txt"), "0");
    EXPECT_EQ(Str("ATTRIBUTEOF", tree / "表示").substr(0, 1), "d");
}

TEST_F(QueryExports, PathsLongerThanMaxPathAreNotFound) {
    // Starts at 1 character and grows by 11 a round: after 27 rounds it has 298, so a 28th brings
    // it to 309. The relative part alone is then over MAX_PATH, wherever the temp folder lies.
    std::string rel = "x";
    while (rel.size() < 300) rel += "\\abcdefghij";
    // The file is really created, so the empty answers below come from the length of the path and
    // not from a missing file.
    tree.File(rel + "\\f.txt", "abc");
    const std::string deep = tree / rel;
    for (const char* name : {"EXISTFILE", "GETLONGNAME", "GETSHORTNAME", "SIZEOF", "ATTRIBUTEOF", "TIMESTAMPOF",
                             "TIMECOUNTOF", "ISREADONLY"})
        EXPECT_EQ(Str(name, deep + "\\f.txt"), "") << name;
    // A refused change must leave the current directory as it was, which the next line checks.
    EXPECT_EQ(dll.Int("SETCURDIR", deep), 0);
    EXPECT_EQ(dll.Str("GETCURDIR"), startDir);
}

// ---------------------------------------------------------------- facts of a path

TEST_F(QueryExports, SizeHoldsSixtyFourBits) {
    tree.File("small", std::string(1234, 'x'));
    // The low 32 bits of this size are all zero, so a query that dropped the high half would
    // answer 0.
    tree.SizedFile("four-gib", 4ull << 30);
    // Both halves count here: 5 * 1073741824 + 3 = 5368709123, while the low half alone is
    // 1073741827.
    tree.SizedFile("five-gib-and-three", (5ull << 30) + 3);
    tree.Dir("dir");
    EXPECT_EQ(Str("SIZEOF", tree / "small"), "1234");
    EXPECT_EQ(Str("SIZEOF", tree / "four-gib"), "4294967296");
    EXPECT_EQ(Str("SIZEOF", tree / "five-gib-and-three"), "5368709123");
    // A directory answers 0 but a missing file answers nothing, so a caller can tell the two
    // apart.
    EXPECT_EQ(Str("SIZEOF", tree / "dir"), "0");
    EXPECT_EQ(Str("SIZEOF", tree / "missing"), "");
    EXPECT_EQ(Str("SIZEOF", tree / "*"), "");
    // Only the first token counts; a path with blanks must be quoted.
    tree.File("with blank", "abc");
    EXPECT_EQ(Str("SIZEOF", Quoted(tree / "with blank") + " ignored"), "3");
    // Without quotes the token ends at the first blank, and no file exists under the shortened
    // name.
    EXPECT_EQ(Str("SIZEOF", tree / "with blank"), "");
}

TEST_F(QueryExports, ReadOnlyHiddenAndDirectoryAttributes) {
    tree.File("plain");
    tree.File("locked");
    tree.File("secret");
    tree.Dir("folder");
    tree.SetAttributes("locked", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    // Reads the attributes back because the platform may not store all that was asked for; the
    // expected letters are built from this value.
    const DWORD locked = GetFileAttributesA((tree / "locked").c_str());
    ASSERT_TRUE(locked & FILE_ATTRIBUTE_READONLY);
    // The platform may keep the archive bit; the letters follow what it reports.
    const std::string archive = (locked & FILE_ATTRIBUTE_ARCHIVE) ? "a" : "";
    const std::string hidden = (locked & FILE_ATTRIBUTE_HIDDEN) ? "h" : "";
    // The order of the letters is fixed, with a before r before h.
    EXPECT_EQ(Str("ATTRIBUTEOF", tree / "locked"), archive + "r" + hidden);
    EXPECT_EQ(Str("ISREADONLY", tree / "locked"), "!");
    EXPECT_EQ(Str("ISREADONLY", tree / "plain"), "");
    EXPECT_EQ(Str("ISREADONLY", tree / "folder"), "");
    EXPECT_EQ(Str("ISREADONLY", tree / "missing"), "");
    EXPECT_EQ(Str("ATTRIBUTEOF", tree / "folder").substr(0, 1), "d");
    EXPECT_EQ(Str("ATTRIBUTEOF", tree / "missing"), "");
    EXPECT_EQ(Str("ATTRIBUTEOF", "c:\\"), "d");
}

TEST_F(QueryExports, TimeStampAndTimeCount) {
    tree.File("stamped");
    SYSTEMTIME stamped;
    // The local clock is to read 12:34:57, whatever time zone the test runs in. The expected texts
    // end in 56 because seconds are rounded down to an even number.
    const FILETIME written = UtcOfLocal(2013, 2, 17, 12, 34, 57);
    FileTimeToSystemTime(&written, &stamped);
    tree.SetWriteTime("stamped", stamped);
    EXPECT_EQ(Str("TIMESTAMPOF", tree / "stamped"), "13/02/17 12:34:56");
    EXPECT_EQ(Str("TIMESTAMPOF", "-l " + (tree / "stamped")), "2013/02/17 12:34:56");
    // An unknown letter is skipped without cancelling the l beside it; alone, as in the next
    // check, it leaves the two-digit year.
    EXPECT_EQ(Str("TIMESTAMPOF", "/lx " + (tree / "stamped")), "2013/02/17 12:34:56");
    EXPECT_EQ(Str("TIMESTAMPOF", "-x " + (tree / "stamped")), "13/02/17 12:34:56");

    tree.File("counted");
    tree.SetWriteTime("counted", UtcTime(2013, 2, 17, 3, 4, 7));
    // Unlike the time stamp, the count uses the UTC fields as they stand, so a fixed number can be
    // expected in any time zone.
    EXPECT_EQ(Str("TIMECOUNTOF", tree / "counted"), "1112610947");

    tree.File("old");
    // DOS dates begin in 1980, so an earlier time has no text in either form.
    tree.SetWriteTime("old", UtcTime(1975, 1, 1, 0, 0, 0));
    EXPECT_EQ(Str("TIMESTAMPOF", tree / "old"), "");
    EXPECT_EQ(Str("TIMECOUNTOF", tree / "old"), "");
    EXPECT_EQ(Str("TIMESTAMPOF", tree / "missing"), "");
    EXPECT_EQ(Str("TIMECOUNTOF", tree / "missing"), "");
}

// ---------------------------------------------------------------- the entry FINDNEXT returned

TEST_F(QueryExports, EmptyArgumentDescribesTheListedEntry) {
    // The names begin with a, b and c so that the listing returns them in a known order.
    tree.File("a-small", std::string(10, 'x'));
    tree.SizedFile("b-big", 4ull << 30);
    tree.File("c-locked", "abc");
    tree.SetAttributes("c-locked", FILE_ATTRIBUTE_READONLY);
    tree.SetWriteTime("a-small", UtcTime(2013, 2, 17, 3, 4, 7));

    // No listing at all: nothing to describe.
    for (const char* name : {"SIZEOF", "ISREADONLY", "ATTRIBUTEOF", "TIMESTAMPOF", "TIMECOUNTOF"})
        EXPECT_EQ(Str(name, ""), "") << name;

    ASSERT_EQ(dll.Int("ENUMFILE", tree / "*"), 1);
    // An open listing whose first entry has not been fetched gives size 0, whereas with no listing
    // the answer is empty.
    EXPECT_EQ(Str("SIZEOF", ""), "0") << "no entry returned yet";
    EXPECT_EQ(Str("ATTRIBUTEOF", ""), "");
    ASSERT_EQ(dll.Str("FINDNEXT"), "a-small");
    EXPECT_EQ(Str("SIZEOF", ""), "10");
    EXPECT_EQ(Str("TIMECOUNTOF", ""), "1112610947");
    // With only an option given the path is still empty, so the listed entry is described and the
    // option applies to it.
    EXPECT_EQ(Str("TIMESTAMPOF", "-l"), Str("TIMESTAMPOF", "-l " + (tree / "a-small")));
    EXPECT_EQ(Str("ISREADONLY", ""), "");
    ASSERT_EQ(dll.Str("FINDNEXT"), "b-big");
    EXPECT_EQ(Str("SIZEOF", ""), "4294967296");
    ASSERT_EQ(dll.Str("FINDNEXT"), "c-locked");
    EXPECT_EQ(Str("ISREADONLY", ""), "!");
    EXPECT_NE(Str("ATTRIBUTEOF", "").find('r'), std::string::npos);
    EXPECT_EQ(Str("SIZEOF", ""), "3");
    // An argument still names its own file.
    EXPECT_EQ(Str("SIZEOF", tree / "a-small"), "10");

    // The entry vanishes: it can no longer be found.
    tree.SetAttributes("c-locked", FILE_ATTRIBUTE_NORMAL);
    // The read-only attribute had to be cleared first, since Windows refuses to delete a read-only
    // file.
    tree.Remove("c-locked");
    // The size was already asked for before the removal, so the stored details still answer.
    EXPECT_EQ(Str("SIZEOF", ""), "3") << "details are read once per entry";
    ASSERT_EQ(dll.Int("ENUMFILE", tree / "a-*"), 1);
    ASSERT_EQ(dll.Str("FINDNEXT"), "a-small");
    // Removed before any query has asked about this entry, so there are no stored details to fall
    // back on and the lookup fails.
    tree.Remove("a-small");
    EXPECT_EQ(Str("SIZEOF", ""), "0");
    EXPECT_EQ(Str("ISREADONLY", ""), "");
    EXPECT_EQ(Str("ATTRIBUTEOF", ""), "");
    EXPECT_EQ(Str("TIMESTAMPOF", ""), "");

    // Past the end of a flat listing nothing is described.
    ASSERT_EQ(dll.Str("FINDNEXT"), "");
    // A flat listing that has ended still counts as open and answers 0, as it did before its first
    // entry.
    EXPECT_EQ(Str("SIZEOF", ""), "0");
    EXPECT_EQ(Str("ATTRIBUTEOF", ""), "");
}

TEST_F(QueryExports, TreeListingEntriesAndTheirDirectories) {
    tree.File("sub\\data.bin", std::string(7, 'x'));
    ASSERT_EQ(dll.Int("ENUMPATH", tree / "*"), 1);
    // Without -r a directory is returned before what it contains.
    ASSERT_EQ(dll.Str("FINDNEXT"), "sub");
    EXPECT_EQ(Str("ATTRIBUTEOF", "").substr(0, 1), "d");
    ASSERT_EQ(dll.Str("FINDNEXT"), "sub\\data.bin");
    // The entry's name is relative to the root of the listing, so the file must be found through
    // its subdirectory.
    EXPECT_EQ(Str("SIZEOF", ""), "7");
    ASSERT_EQ(dll.Str("FINDNEXT"), "");
    // A tree listing that has ended keeps nothing.
    EXPECT_EQ(Str("SIZEOF", ""), "");

    // Children first: the directory is described after its contents.
    ASSERT_EQ(dll.Int("ENUMPATH", "-r " + (tree / "*")), 1);
    ASSERT_EQ(dll.Str("FINDNEXT"), "sub\\data.bin");
    EXPECT_EQ(Str("SIZEOF", ""), "7");
    ASSERT_EQ(dll.Str("FINDNEXT"), "sub");
    EXPECT_EQ(Str("ATTRIBUTEOF", "").substr(0, 1), "d");

    // ".." of a directory listing is the parent directory.
    ASSERT_EQ(dll.Int("ENUMDIR", tree / "sub\\*"), 1);
    ASSERT_EQ(dll.Str("FINDNEXT"), ".");
    ASSERT_EQ(dll.Str("FINDNEXT"), "..");
    EXPECT_EQ(Str("ATTRIBUTEOF", "").substr(0, 1), "d");
}

// ---------------------------------------------------------------- current directories and drives

TEST_F(QueryExports, CurrentDirectoryFollowsSetCurDir) {
    tree.File("sub\\rel.txt", "12345");
    tree.File("file.txt");
    EXPECT_EQ(dll.Str("GETCURDIR"), startDir);
    ASSERT_EQ(dll.Int("SETCURDIR", tree.Path()), 1);
    EXPECT_EQ(dll.Str("GETCURDIR"), tree.Path());
    // Read through the Windows call and not the DLL, to show that the DLL does more than keep a
    // record of its own.
    EXPECT_EQ(CurrentProcessDirectory(), tree.Path());  // the process follows
    // Relative paths of the queries resolve against it.
    EXPECT_EQ(Str("SIZEOF", "sub\\rel.txt"), "5");
    EXPECT_EQ(Str("EXISTFILE", "sub\\..\\sub\\rel.txt"), tree / "sub\\rel.txt");
    // A relative argument resolves against the directory set just before.
    ASSERT_EQ(dll.Int("SETCURDIR", "sub"), 1);
    EXPECT_EQ(dll.Str("GETCURDIR"), tree / "sub");

    for (const char* refused : {"", "\\\\server\\share", "missing-dir", "..\\file.txt", "*"})
        EXPECT_EQ(dll.Int("SETCURDIR", refused), 0) << refused;
    EXPECT_EQ(dll.Int("SETCURDIR", nullptr), 0);
    // None of the refused arguments may have moved the directory, even partly.
    EXPECT_EQ(dll.Str("GETCURDIR"), tree / "sub");

    // A drive named alone returns to that drive's own directory.
    const std::string startDrive = startDir.substr(0, 2);
    // The drive checks need the temp folder on another drive than the starting directory;
    // otherwise they are skipped.
    if (startDrive != tree.Path().substr(0, 2)) {
        ASSERT_EQ(dll.Int("SETCURDIR", startDrive), 1);
        EXPECT_EQ(dll.Str("GETCURDIR"), startDir);
        ASSERT_EQ(dll.Int("SETCURDIR", tree.Path().substr(0, 2)), 1);
        // The tree's drive was left while in sub, so naming that drive alone goes back to sub and
        // not to its root.
        EXPECT_EQ(dll.Str("GETCURDIR"), tree / "sub");
    }
}

TEST_F(QueryExports, DrivesAreTheLogicalDrives) {
    const std::string drives = dll.Str("GETDRIVES");
    // The loop below indexes 32 characters, so a wrong length has to end the test here.
    ASSERT_EQ(drives.size(), 32u);
    const DWORD mask = GetLogicalDrives();
    for (int i = 0; i < 32; ++i) EXPECT_EQ(drives[i], (mask >> i) & 1 ? '1' : '0') << i;
    // Bit 0 stands for A:, which puts C: at index 2 and Z: at index 25.
    EXPECT_EQ(drives[2], '1');   // C:
    EXPECT_EQ(drives[25], '1');  // Z:, the Linux root under Wine
}
