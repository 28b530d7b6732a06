// REMOVE, RMDIR, MKDIR, SETATTRIBUTE and TOUCH on real files.
#include <algorithm>
#include <string>
#include <vector>

#include "file_op_fixture.h"
#include "support/message_box_closer.h"

using Lines = std::vector<std::string>;

// The folder old.log is named like a log file on purpose: the pattern *.log then matches two files
// and a folder, which shows what "r" changes.
class RemoveTest : public FileOpTest {
protected:
    void SetUp() override {
        Dir("t");
        File("t\\a.log", "a");
        File("t\\b.log", "b");
        File("t\\a.txt", "keep");
        Dir("t\\old.log");
        File("t\\old.log\\inner.txt", "inner");
    }
};

TEST_F(RemoveTest, PatternsRemoveFilesAndFoldersOnlyWithR) {
    EXPECT_EQ(dll.Int("REMOVE", "-n " + P("t\\*.log")), 2);
    EXPECT_EQ(TreeContents(P("t")).count("a.log") + TreeContents(P("t")).count("b.log"), 0u);
    EXPECT_TRUE(IsDirectory(P("t\\old.log")));
    // The files went with the first call, so the 2 are inner.txt and old.log. Removed folders
    // count and get lines here, unlike folders made by COPY. The contents come first because a
    // folder must be empty before it can go.
    EXPECT_EQ(dll.Int("REMOVE", "-rn " + P("t\\*.log")), 2);
    EXPECT_EQ(ResultLines(), (Lines{"0|" + P("t\\old.log\\inner.txt"), "0|" + P("t\\old.log")}));
    EXPECT_EQ(TreeContents(P("t")), (std::map<std::string, std::string>{{"a.txt", "keep"}}));
}

TEST_F(RemoveTest, AnUnknownOptionIsAPathAndTheRestIsStillRemoved) {
    // "-x" is taken as a path that does not exist. That one failure makes the answer 0 although
    // a.txt is removed.
    EXPECT_EQ(dll.Int("REMOVE", "-x " + P("t\\a.txt")), 0);
    EXPECT_FALSE(Exists(P("t\\a.txt")));
    // The n before the foreign letter still takes effect, so the answer is a count and a list is
    // kept, while the whole token "-nx" is also listed as a failed path.
    EXPECT_EQ(dll.Int("REMOVE", "-nx " + P("t\\a.log") + " " + P("t\\none")), 1);
    EXPECT_EQ(ResultLines(), (Lines{"1|-nx", "0|" + P("t\\a.log"), "1|" + P("t\\none")}));
    EXPECT_EQ(dll.Int("REMOVE", ""), 0);
    EXPECT_EQ(dll.Int("REMOVE", "-rn"), 0);
}

TEST_F(RemoveTest, FoldersNeedRAndTreesGoWhole) {
    EXPECT_EQ(dll.Int("REMOVE", P("t\\old.log")), 0);
    EXPECT_TRUE(Exists(P("t\\old.log\\inner.txt")));
    EXPECT_EQ(dll.Int("REMOVE", "-r " + P("t")), 1);
    EXPECT_FALSE(Exists(P("t")));
}

TEST_F(RemoveTest, ReadOnlyFilesNeedForceAndLockedFilesFailAlone) {
    MessageBoxCloser watcher;
    SetFileAttributesA(P("t\\a.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(dll.Int("REMOVE", "-f " + P("t\\a.txt")), 1);
    EXPECT_FALSE(Exists(P("t\\a.txt")));
    HANDLE lock = CreateFileA(P("t\\a.log").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // a.log cannot be deleted while the handle shares nothing, so t is not empty and fails too,
    // with a line of its own.
    EXPECT_EQ(dll.Int("REMOVE", "-rn " + P("t")), 3);  // b.log, old.log\inner.txt, old.log
    // Closed before the check, as Read could not open the file otherwise.
    CloseHandle(lock);
    EXPECT_EQ(Read("t\\a.log"), "a");
    EXPECT_EQ(TreeContents(P("t")), (std::map<std::string, std::string>{{"a.log", "a"}}));
    const Lines lines = ResultLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "1|" + P("t\\a.log")), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "1|" + P("t")), lines.end());
    EXPECT_TRUE(watcher.Boxes().empty());
}

TEST_F(RemoveTest, RecycleBinTakesAllOrNothing) {
    // The missing path holds back the whole request. Only that path is listed: a.log gets no line
    // although it was not removed.
    EXPECT_EQ(dll.Int("REMOVE", "-gn " + P("t\\a.log") + " " + P("t\\none.txt")), 0);
    EXPECT_EQ(ResultLines(), (Lines{"1|" + P("t\\none.txt")}));
    EXPECT_TRUE(Exists(P("t\\a.log")));
    EXPECT_EQ(dll.Int("REMOVE", "-gn " + P("t\\a.log") + " " + P("t\\b.log")), 2);
    EXPECT_EQ(ResultLines(), (Lines{"0|" + P("t\\a.log"), "0|" + P("t\\b.log")}));
    EXPECT_FALSE(Exists(P("t\\a.log")));
    EXPECT_FALSE(Exists(P("t\\b.log")));
}

TEST_F(RemoveTest, RmDirRemovesEmptyFoldersOnly) {
    Dir("t\\empty");
    Dir("t\\empty2");
    EXPECT_EQ(dll.Int("RMDIR", "-n " + P("t\\old.log") + " " + P("t\\a.txt") + " " + P("t\\empty")), 1);
    EXPECT_EQ(ResultLines(), (Lines{"1|" + P("t\\old.log"), "1|" + P("t\\a.txt"), "0|" + P("t\\empty")}));
    EXPECT_TRUE(Exists(P("t\\old.log\\inner.txt")));
    // The folder empty went in the previous call, so the pattern now matches only empty2.
    EXPECT_EQ(dll.Int("RMDIR", P("t\\emp*")), 1);  // patterns match folders only
    EXPECT_FALSE(Exists(P("t\\empty2")));
    // The pattern matches a file but no folder. With nothing to remove nothing has failed, and the
    // answer is 1.
    EXPECT_EQ(dll.Int("RMDIR", P("t\\*.txt")), 1);
    EXPECT_TRUE(Exists(P("t\\a.txt")));
}

TEST_F(RemoveTest, MkDirWithAndWithoutParents) {
    EXPECT_EQ(dll.Int("MKDIR", P("x\\y\\z")), 0);
    EXPECT_FALSE(Exists(P("x")));
    // A folder that already exists counts as made, so x\y\z and t are the 2 successes. The parents
    // x and x\y are created without lines of their own. A file in the way fails both as the target
    // and as a parent.
    EXPECT_EQ(dll.Int("MKDIR", "-pn " + P("x\\y\\z") + " " + P("t") + " " + P("t\\a.txt") + " " + P("t\\a.txt\\q")), 2);
    EXPECT_EQ(ResultLines(),
              (Lines{"0|" + P("x\\y\\z"), "0|" + P("t"), "1|" + P("t\\a.txt"), "1|" + P("t\\a.txt\\q")}));
    EXPECT_TRUE(IsDirectory(P("x\\y\\z")));
    EXPECT_EQ(Read("t\\a.txt"), "keep");
    // This works without "p" because the call before has left x in place.
    EXPECT_EQ(dll.Int("MKDIR", P("x\\new")), 1);
    EXPECT_EQ(dll.Int("MKDIR", "-p"), 0);
}

TEST_F(RemoveTest, SetAttributeModes) {
    const std::string a = P("t\\a.txt");
    const DWORD R = FILE_ATTRIBUTE_READONLY, H = FILE_ATTRIBUTE_HIDDEN, A = FILE_ATTRIBUTE_ARCHIVE;
    EXPECT_EQ(dll.Int("SETATTRIBUTE", "+rh " + a), 1);
    // The mask leaves out bits the test did not set, such as the archive bit a new file usually
    // carries.
    EXPECT_EQ(GetFileAttributesA(a.c_str()) & (R | H), R | H);
    EXPECT_EQ(dll.Int("SETATTRIBUTE", "-r " + a), 1);  // "-r" is an attribute text, not an option
    EXPECT_EQ(GetFileAttributesA(a.c_str()) & (R | H), H);
    EXPECT_EQ(dll.Int("SETATTRIBUTE", "=a " + a), 1);
    EXPECT_EQ(GetFileAttributesA(a.c_str()) & (R | H | A), A);
    EXPECT_EQ(dll.Int("SETATTRIBUTE", "+r " + P("t")), 0);  // a folder needs -R
    EXPECT_EQ(dll.Int("SETATTRIBUTE", "-n +x " + a), 0);    // nothing requested
    EXPECT_EQ(dll.Int("SETATTRIBUTE", "+r"), 1);            // nothing to change
    // Four files plus old.log and t make 6: here folders count as well, and each comes after its
    // contents.
    EXPECT_EQ(dll.Int("SETATTRIBUTE", "-Rn +r " + P("t")), 6);
    for (const char* rel : {"t\\a.log", "t\\b.log", "t\\a.txt", "t\\old.log\\inner.txt"})
        EXPECT_TRUE(GetFileAttributesA(P(rel).c_str()) & R) << rel;
    const Lines lines = ResultLines();
    ASSERT_EQ(lines.size(), 6u);  // four files, two folders, the named one last
    EXPECT_EQ(lines.back(), "0|" + P("t"));
    // Case tells the two apart: "-R" is the option to go into folders, "-r" the text that removes
    // read-only.
    EXPECT_EQ(dll.Int("SETATTRIBUTE", "-R -r " + P("t\\*")), 1);
    EXPECT_FALSE(GetFileAttributesA(P("t\\old.log\\inner.txt").c_str()) & R);
}

TEST_F(RemoveTest, TouchSetsCreatesAndCopiesTimes) {
    // The handle shares reading only, so it must be closed before the next TOUCH, which needs to
    // write to the file's attributes.
    auto times = [&](const std::string& rel, FILETIME& access, FILETIME& write) {
        HANDLE h = CreateFileA(P(rel).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        GetFileTime(h, nullptr, &access, &write);
        CloseHandle(h);
    };
    // Gives the same form that TOUCH accepts, so a time read back can be compared with the
    // argument text directly.
    auto localText = [](const FILETIME& utc) {
        FILETIME local;
        SYSTEMTIME st;
        FileTimeToLocalFileTime(&utc, &local);
        FileTimeToSystemTime(&local, &st);
        // The text takes 19 characters and a terminator, which fits in 32.
        char text[32];
        wsprintfA(text, "%04d/%02d/%02d#%02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                  st.wSecond);
        return std::string(text);
    };
    FILETIME access, write;
    // "c" forbids creating the file, and the missing file then counts as a failure.
    EXPECT_EQ(dll.Int("TOUCH", "-c " + P("t\\new.txt")), 0);
    EXPECT_FALSE(Exists(P("t\\new.txt")));
    EXPECT_EQ(dll.Int("TOUCH", "-t2013/02/17#12:30:00 " + P("t\\new.txt")), 1);
    EXPECT_EQ(Read("t\\new.txt"), "");
    times("t\\new.txt", access, write);
    EXPECT_EQ(localText(write), "2013/02/17#12:30:00");
    // "a" limits the change to the access time. The time may follow "t" directly or stand as the
    // next token.
    EXPECT_EQ(dll.Int("TOUCH", "-a -t 2014/01/01#00:00:00 " + P("t\\new.txt")), 1);
    times("t\\new.txt", access, write);
    EXPECT_EQ(localText(write), "2013/02/17#12:30:00");
    EXPECT_EQ(localText(access), "2014/01/01#00:00:00");
    // Letters combine in one token, and the rest after t is the time. Year 13 means 1913, which is
    // below the earliest year and becomes 1980.
    EXPECT_EQ(dll.Int("TOUCH", "-mt13/02/17#12:30:00 " + P("t\\a.txt")), 1);
    times("t\\a.txt", access, write);
    EXPECT_EQ(localText(write), "1980/02/17#12:30:00");
    // "r" takes the times from another file: b.log receives the write time that new.txt was given
    // above.
    EXPECT_EQ(dll.Int("TOUCH", "-r" + P("t\\new.txt") + " " + P("t\\b.log")), 1);
    times("t\\b.log", access, write);
    EXPECT_EQ(localText(write), "2013/02/17#12:30:00");
    EXPECT_EQ(dll.Int("TOUCH", "-t2013-02-17 " + P("t\\b.log")), 0);
    EXPECT_EQ(dll.Int("TOUCH", "-r " + P("t\\none") + " " + P("t\\b.log")), 0);
    EXPECT_EQ(dll.Int("TOUCH", "-t2013/02/30#00:00:00 " + P("t\\b.log")), 0);
    EXPECT_EQ(dll.Int("TOUCH", P("t")), 0);  // a folder needs -R
    SetFileAttributesA(P("t\\a.log").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(dll.Int("TOUCH", "-t2013/02/17#12:30:00 " + P("t\\a.log")), 0);  // read-only keeps its times
    times("t\\a.log", access, write);
    EXPECT_NE(localText(write), "2013/02/17#12:30:00");
    // Needed for the count that follows: while read-only, a.log would fail and the answer would be
    // 4.
    SetFileAttributesA(P("t\\a.log").c_str(), FILE_ATTRIBUTE_NORMAL);
    // The 5 are files only: a.log, b.log, a.txt, inner.txt and the new.txt created above. Folders
    // are not counted, unlike with SETATTRIBUTE.
    EXPECT_EQ(dll.Int("TOUCH", "-Rn -t2001/01/01#01:01:01 " + P("t")), 5);
    times("t\\old.log\\inner.txt", access, write);
    EXPECT_EQ(localText(write), "2001/01/01#01:01:01");
    EXPECT_EQ(Read("t\\a.txt"), "keep");
}
