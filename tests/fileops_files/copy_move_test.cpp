// COPY and MOVE on real files: what is copied or moved where, the results
// lines, the options, and every refusal that must leave the files as they were.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "file_op_fixture.h"
#include "support/message_box_closer.h"

using Lines = std::vector<std::string>;

// The counts expected below follow from this tree: folder a holds four files, one of them inside
// a\sub, and b starts empty. The sizes range from a single byte to 70000 bytes.
class CopyTest : public FileOpTest {
protected:
    void SetUp() override {
        Dir("a");
        Dir("a\\sub");
        Dir("b");
        File("a\\x.txt", PatternBytes(3000, 1));
        File("a\\y.txt", PatternBytes(1, 2));
        File("a\\z.log", "log");
        File("a\\sub\\w.txt", PatternBytes(70000, 3));
    }
};

TEST_F(CopyTest, WildcardCopiesMatchingFilesAndSubfoldersOnlyWithR) {
    EXPECT_EQ(dll.Int("COPY", P("a\\*.txt"), P("b")), 1);
    EXPECT_EQ(TreeContents(P("b")),
              (std::map<std::string, std::string>{{"x.txt", Read("a\\x.txt")}, {"y.txt", Read("a\\y.txt")}}));
    // x.txt and y.txt are already in b from the first call, so this run has to replace them as
    // well as add z.log and the subfolder for the trees to become equal.
    EXPECT_EQ(dll.Int("COPY", "-r " + P("a\\*"), P("b")), 1);
    EXPECT_EQ(TreeContents(P("b")), TreeContents(P("a")));
}

TEST_F(CopyTest, ToAFileNameOnlyTheFirstSourceCounts) {
    // The second source is dropped without turning the answer into a failure.
    EXPECT_EQ(dll.Int("COPY", P("a\\x.txt") + " " + P("a\\y.txt"), P("b\\new.txt")), 1);
    EXPECT_EQ(Read("b\\new.txt"), Read("a\\x.txt"));
    EXPECT_FALSE(Exists(P("b\\y.txt")));
    // A wildcard cannot name a single file.
    EXPECT_EQ(dll.Int("COPY", P("a\\*.txt"), P("b\\other.txt")), 0);
    EXPECT_FALSE(Exists(P("b\\other.txt")));
}

TEST_F(CopyTest, TreeToANewFolderAndIntoAnExistingOne) {
    // A target that does not exist becomes the copy itself, so new holds the contents of a
    // directly. An existing folder receives the source under its own name, which is why the next
    // call fills b\a.
    EXPECT_EQ(dll.Int("COPY", "-r " + P("a"), P("new")), 1);
    EXPECT_EQ(TreeContents(P("new")), TreeContents(P("a")));
    EXPECT_EQ(dll.Int("COPY", "-r " + P("a"), P("b")), 1);
    EXPECT_EQ(TreeContents(P("b\\a")), TreeContents(P("a")));
    // Copied again: the trees merge and every file is replaced.
    File("a\\x.txt", "changed");
    EXPECT_EQ(dll.Int("COPY", "-r " + P("a"), P("b")), 1);
    EXPECT_EQ(TreeContents(P("b\\a")), TreeContents(P("a")));
}

TEST_F(CopyTest, ResultsCountAndLines) {
    // With "n" the answer counts the "0" lines only: four sources, two successes. The missing
    // source is listed with the bare target folder, while the folder refused for lack of "r" is
    // listed with the full name it would have had, b\a.
    EXPECT_EQ(
        dll.Int("COPY", "-n " + P("a\\x.txt") + " " + P("a\\y.txt") + " " + P("a\\none.txt") + " " + P("a"), P("b")),
        2);
    EXPECT_EQ(ResultLines(),
              (Lines{"0|" + P("a\\x.txt") + "|" + P("b\\x.txt"), "0|" + P("a\\y.txt") + "|" + P("b\\y.txt"),
                     "1|" + P("a\\none.txt") + "|" + P("b"), "1|" + P("a") + "|" + P("b\\a")}));
    // ResultLines has read the list to its end, so it now answers with empty text. The two calls
    // without "n" must not fill it again.
    EXPECT_EQ(dll.Str("FILEOPRESULT"), "");
    // Without "n" the last list stays, and the answer is 1 or 0.
    EXPECT_EQ(dll.Int("COPY", P("a\\x.txt"), P("b")), 1);
    EXPECT_EQ(dll.Int("COPY", P("a\\none.txt"), P("b")), 0);
    EXPECT_EQ(dll.Str("FILEOPRESULT"), "");
    // A tree: one line per file, none for folders that were made.
    EXPECT_EQ(dll.Int("COPY", "-rn " + P("a"), P("c")), 4);
    EXPECT_EQ(ResultLines().size(), 4u);
}

TEST_F(CopyTest, MalformedCallsDoNothing) {
    EXPECT_EQ(dll.Int("COPY", "", P("b")), 0);
    EXPECT_EQ(dll.Int("COPY", "-rn", P("b")), 0);
    // A drive is named by a letter, so "1:\x" cannot be a target path.
    EXPECT_EQ(dll.Int("COPY", P("a\\x.txt"), "1:\\x"), 0);
    EXPECT_EQ(dll.Int("COPY", nullptr, nullptr), 0);
    EXPECT_EQ(TreeContents(P("b")).size(), 0u);
}

TEST_F(CopyTest, NewerOnlyReplacesOlderTargets) {
    File("b\\x.txt", "older");
    File("b\\y.txt", "newer");
    // The second member is the high half, whose unit is 2^32 * 100 ns, about 429.5 seconds.
    // Counted from 1601, 0x01C00000 falls around the year 2000 and 0x02000000 around 2057, so a
    // file written during the test lies between the two.
    FILETIME old = {0, 0x01C00000}, late = {0, 0x02000000};
    auto stamp = [&](const std::string& rel, const FILETIME& t) {
        // SetFileTime needs a handle with write access to the attributes. It is closed at once
        // because share mode 0 would make the COPY that follows fail.
        HANDLE h = CreateFileA(P(rel).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        SetFileTime(h, nullptr, nullptr, &t);
        CloseHandle(h);
    };
    stamp("b\\x.txt", old);
    stamp("b\\y.txt", late);
    stamp("a\\y.txt", late);
    // a\x.txt was just written and is newer than its target from about 2000. Both y.txt files
    // carry the same stamp, and an equal time does not count as newer, so that one is listed as
    // "1" and left alone.
    EXPECT_EQ(dll.Int("COPY", "-un " + P("a\\x.txt") + " " + P("a\\y.txt"), P("b")), 1);
    EXPECT_EQ(ResultLines(),
              (Lines{"0|" + P("a\\x.txt") + "|" + P("b\\x.txt"), "1|" + P("a\\y.txt") + "|" + P("b\\y.txt")}));
    EXPECT_EQ(Read("b\\x.txt"), Read("a\\x.txt"));
    EXPECT_EQ(Read("b\\y.txt"), "newer");
}

TEST_F(CopyTest, AnswersOfNAndForceNeverShowABox) {
    // The watcher is made before the first call and its list is checked after the last, so the
    // check covers each COPY between them.
    MessageBoxCloser watcher;
    File("b\\x.txt", "protected");
    SetFileAttributesA(P("b\\x.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    File("b\\y.txt", "plain");
    // "N": the read-only target and, with "i", every existing target are skipped.
    EXPECT_EQ(dll.Int("COPY", "-Nn " + P("a\\x.txt"), P("b")), 0);
    EXPECT_EQ(ResultLines(), (Lines{"2|" + P("a\\x.txt") + "|" + P("b\\x.txt")}));
    // z.log has no counterpart in b, so there is nothing to ask about and it is the one success.
    // The skipped files get code 2, which keeps them apart from the failures with code 1.
    EXPECT_EQ(dll.Int("COPY", "-iNn " + P("a\\x.txt") + " " + P("a\\y.txt") + " " + P("a\\z.log"), P("b")), 1);
    EXPECT_EQ(ResultLines(),
              (Lines{"2|" + P("a\\x.txt") + "|" + P("b\\x.txt"), "2|" + P("a\\y.txt") + "|" + P("b\\y.txt"),
                     "0|" + P("a\\z.log") + "|" + P("b\\z.log")}));
    EXPECT_EQ(Read("b\\x.txt"), "protected");
    EXPECT_EQ(Read("b\\y.txt"), "plain");
    // "f": the read-only target is replaced without a question.
    EXPECT_EQ(dll.Int("COPY", "-f " + P("a\\x.txt"), P("b")), 1);
    EXPECT_EQ(Read("b\\x.txt"), Read("a\\x.txt"));
    EXPECT_TRUE(watcher.Boxes().empty());
}

TEST_F(CopyTest, AFileOntoItselfIsRefusedInEverySpelling) {
    const std::string original = Read("a\\x.txt");
    // The last entry is the source's own folder: joined with the file name, it leads back to
    // a\x.txt.
    const std::string spellings[] = {
        P("a\\x.txt"), P("A\\X.TXT"), P("a\\sub\\..\\x.txt"), P("a\\.\\x.txt"), ShortPathOf(P("a")) + "\\x.txt",
        P("a")};
    for (const std::string& target : spellings) {
        // "f" rules out that a mere overwrite question stops the operation. The refusal has to
        // come from recognising that both paths mean one file, and it has to come before the
        // target is touched.
        EXPECT_EQ(dll.Int("COPY", "-fn " + P("a\\x.txt"), target), 0) << target;
        EXPECT_EQ(Read("a\\x.txt"), original) << target;
        EXPECT_EQ(dll.Int("MOVE", "-fn " + P("a\\x.txt"), target), 0) << target;
        EXPECT_EQ(Read("a\\x.txt"), original) << target;
    }
    // A move that set the target aside before noticing that it is also the source would leave this
    // name behind.
    EXPECT_FALSE(Exists(P("a\\x.txt.old")));
}

TEST_F(CopyTest, AFolderIntoItsOwnSubtreeIsRefusedInEverySpelling) {
    // Two snapshots are needed: this one supplies the original x.txt for the last check, while
    // withLong includes the added folder and is what each refused call must leave unchanged.
    const auto before = TreeContents(P("a"));
    Dir("a\\LongFolderName");
    const auto withLong = TreeContents(P("a"));
    // Some of these do not exist yet, such as a\new and a\sub\deeper, so the subtree check cannot
    // depend on the target being there. Plain a is refused as well, since the copy would land in
    // a\a.
    const std::string targets[] = {P("a\\sub"), P("A\\SUB"), P("a\\sub\\..\\sub\\deeper"),
                                   P("a"),      P("a\\new"), ShortPathOf(P("a\\LongFolderName")) + "\\x"};
    for (const std::string& target : targets) {
        EXPECT_EQ(dll.Int("COPY", "-rn " + P("a"), target), 0) << target;
        EXPECT_EQ(TreeContents(P("a")), withLong) << target;
        EXPECT_EQ(dll.Int("MOVE", "-n " + P("a"), target), 0) << target;
        EXPECT_EQ(TreeContents(P("a")), withLong) << target;
    }
    // A wildcard that matches the target folder itself: the others are copied.
    EXPECT_EQ(dll.Int("COPY", "-rn " + P("a\\*"), P("a\\sub")), 3);
    EXPECT_EQ(Read("a\\sub\\x.txt"), before.at("x.txt"));
    EXPECT_FALSE(Exists(P("a\\sub\\sub")));
}

TEST_F(CopyTest, AFileWhereAFolderIsNeededIsRefused) {
    File("target.txt", "keep");
    EXPECT_EQ(dll.Int("COPY", "-r " + P("a"), P("target.txt")), 0);
    EXPECT_EQ(dll.Int("MOVE", P("a"), P("target.txt")), 0);
    EXPECT_EQ(Read("target.txt"), "keep");
    // Inside a tree: a file named like a source folder stops only that folder.
    Dir("b\\a");
    File("b\\a\\sub", "a file, not a folder");
    // Of the four files, w.txt lies below the blocked sub and is not copied, which leaves x.txt,
    // y.txt and z.log.
    EXPECT_EQ(dll.Int("COPY", "-rn " + P("a"), P("b")), 3);
    EXPECT_EQ(Read("b\\a\\sub"), "a file, not a folder");
    EXPECT_EQ(Read("b\\a\\x.txt"), Read("a\\x.txt"));
    const Lines lines = ResultLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "1|" + P("a\\sub") + "|" + P("b\\a\\sub")), lines.end());
    // A folder onto a file and a file onto a folder.
    Dir("b\\x.txt");
    EXPECT_EQ(dll.Int("COPY", P("a\\x.txt"), P("b")), 0);
    EXPECT_TRUE(IsDirectory(P("b\\x.txt")));
}

TEST_F(CopyTest, ALockedSourceFailsAloneAndAFailedOverwriteKeepsTheTarget) {
    File("b\\x.txt", "old target");
    // Share mode 0 keeps COPY and MOVE from opening the source while this handle lives. The ASSERT
    // matters because without the lock the calls below would succeed and the counts would mislead.
    HANDLE lock =
        CreateFileA(P("a\\x.txt").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_EQ(dll.Int("COPY", "-n " + P("a\\*.txt"), P("b")), 1);
    EXPECT_EQ(dll.Int("MOVE", "-n " + P("a\\x.txt"), P("c.txt")), 0);
    // The lock has to go before the checks, since Read opens a\x.txt itself and would be shut out
    // too.
    CloseHandle(lock);
    EXPECT_EQ(Read("b\\x.txt"), "old target");
    EXPECT_EQ(Read("b\\y.txt"), Read("a\\y.txt"));
    EXPECT_EQ(Read("a\\x.txt"), PatternBytes(3000, 1));
    EXPECT_FALSE(Exists(P("c.txt")));
    // No half-written or temporary file is left beside the targets.
    EXPECT_EQ(TreeContents(P("b")).size(), 2u);
}

TEST_F(CopyTest, MoveReplacesAFileAndPutsTheOldOneBackWhenItFails) {
    File("b\\x.txt", "old");
    EXPECT_EQ(dll.Int("MOVE", "-f " + P("a\\x.txt"), P("b")), 1);
    EXPECT_EQ(Read("b\\x.txt"), PatternBytes(3000, 1));
    EXPECT_FALSE(Exists(P("a\\x.txt")));
    EXPECT_FALSE(Exists(P("b\\x.txt.old")));

    File("b\\y.txt", "old y");
    // Without FILE_SHARE_DELETE an open file can be neither renamed nor deleted, so the move fails
    // at the source. Afterwards the target must hold its old bytes under its own name.
    HANDLE lock = CreateFileA(P("a\\y.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(dll.Int("MOVE", P("a\\y.txt"), P("b")), 0);
    CloseHandle(lock);
    EXPECT_EQ(Read("b\\y.txt"), "old y");
    EXPECT_EQ(Read("a\\y.txt"), PatternBytes(1, 2));
    EXPECT_FALSE(Exists(P("b\\y.txt.old")));
}

TEST_F(CopyTest, MoveWithinADriveRenamesFilesAndFolders) {
    const auto before = TreeContents(P("a"));
    // A rename takes the folder as one item, giving one success and one line however many files it
    // holds. The same move across volumes counts each file instead.
    EXPECT_EQ(dll.Int("MOVE", "-n " + P("a"), P("b")), 1);
    EXPECT_EQ(ResultLines(), (Lines{"0|" + P("a") + "|" + P("b\\a")}));
    EXPECT_EQ(TreeContents(P("b\\a")), before);
    EXPECT_FALSE(Exists(P("a")));
    EXPECT_EQ(dll.Int("MOVE", P("b\\a\\z.log"), P("renamed.log")), 1);
    EXPECT_EQ(Read("renamed.log"), "log");
}

// Z:\dev\shm lies on another file system than the Wine prefix's drive C:.
class CrossVolumeTest : public CopyTest {
protected:
    void SetUp() override {
        CopyTest::SetUp();
        if (!IsDirectory("Z:\\dev\\shm")) GTEST_SKIP() << "no second volume";
        // Reached only when the second volume exists. GTEST_SKIP returns from SetUp and keeps the
        // test body from running, so the bodies may dereference this pointer without checking it.
        other = std::make_unique<TempTree>("Z:\\dev\\shm");
    }
    std::unique_ptr<TempTree> other;
};

TEST_F(CrossVolumeTest, AFileMovesWhole) {
    EXPECT_EQ(dll.Int("MOVE", P("a\\x.txt"), *other / "x.txt"), 1);
    EXPECT_EQ(ReadBytes(*other / "x.txt"), PatternBytes(3000, 1));
    EXPECT_FALSE(Exists(P("a\\x.txt")));
    // Over an existing file on the other volume.
    WriteBytes(*other / "y.txt", "old");
    EXPECT_EQ(dll.Int("MOVE", P("a\\y.txt"), *other / "y.txt"), 1);
    EXPECT_EQ(ReadBytes(*other / "y.txt"), PatternBytes(1, 2));
    EXPECT_FALSE(Exists(*other / "y.txt.old"));
}

TEST_F(CrossVolumeTest, ATreeMovesFolderByFolderAndALockedFileStaysWithItsFolder) {
    const auto before = TreeContents(P("a"));
    // Across volumes the files are moved one by one, so the answer is the 4 files and the folders
    // do not count.
    EXPECT_EQ(dll.Int("MOVE", "-n " + P("a"), other->Path()), 4);
    EXPECT_EQ(TreeContents(*other / "a"), before);
    EXPECT_FALSE(Exists(P("a")));

    // Back again, with one file locked: it stays, and so does its folder.
    HANDLE lock = CreateFileA((*other / "a\\sub\\w.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // The target is the tree's root, where a no longer exists after the first move, so the folder
    // is built anew. Three files come over, and w.txt remains with its sub and a.
    EXPECT_EQ(dll.Int("MOVE", "-n " + (*other / "a"), tree.Path()), 3);
    CloseHandle(lock);
    const Lines lines = ResultLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "1|" + (*other / "a\\sub\\w.txt") + "|" + P("a\\sub\\w.txt")),
              lines.end());
    EXPECT_EQ(ReadBytes(*other / "a\\sub\\w.txt"), PatternBytes(70000, 3));
    EXPECT_FALSE(Exists(P("a\\sub\\w.txt")));
    EXPECT_EQ(Read("a\\x.txt"), PatternBytes(3000, 1));
    EXPECT_FALSE(Exists(*other / "a\\x.txt"));
}
