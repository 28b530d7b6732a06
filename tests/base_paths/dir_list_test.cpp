// Per-drive current directories and path resolution against a real C: drive
// (the Wine prefix) and Z: (the Linux root), with directories made for the
// existence checks under a temporary folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/dir_list.h"
#include "support/message_box_closer.h"

namespace {

// Replaces every match, resuming the search after the inserted text so that a replacement
// containing the searched text is not expanded again. The searched text must not be empty, since
// an empty string matches at every position.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

std::string ProcessDirectory() {
    char buffer[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, buffer);
    return buffer;
}

// A drive letter the system does not have.
char AbsentDrive() {
    // Bit 0 stands for A:, bit 1 for B: and so on, so Q: is bit 16.
    DWORD present = GetLogicalDrives();
    // The range stops at Y because Z: is expected to exist.
    for (char c = 'Q'; c <= 'Y'; ++c)
        if (!(present & (1u << (c - 'A')))) return c;
    // Zero means that every letter from Q to Y is taken; the caller asserts against it.
    return 0;
}

// Each test gets a fresh tree: top_ holds work_, which holds sub, two directories with double-byte
// names and two files. The process directory is saved and put back, because some tests move it and
// it is shared by the whole process.
class DirListTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        // The process id keeps the folders of test runs going on at the same time apart.
        top_ = std::string(temp) + "tov_paths_" + std::to_string(GetCurrentProcessId());
        // The expected results are written for C:, for example "\x" resolving to "C:\x", so a
        // temporary folder on another drive would make them meaningless.
        ASSERT_EQ(top_.compare(0, 3, "C:\\"), 0) << "the temporary folder should be on C: " << top_;
        work_ = top_ + "\\work";
        // Parents come before children because CreateDirectoryA makes only the last component. It
        // also fails on a directory that already exists, so leftovers of an earlier run show up
        // here.
        for (const std::string& d : {top_, work_, work_ + "\\sub", work_ + "\\表", work_ + "\\ソ"})
            ASSERT_TRUE(CreateDirectoryA(d.c_str(), nullptr)) << d;
        for (const std::string& f : {work_ + "\\a.txt", work_ + "\\表\\in.txt"}) {
            HANDLE h = CreateFileA(f.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
            ASSERT_NE(h, INVALID_HANDLE_VALUE) << f;
            // The file is opened without sharing, so an open handle would keep others from opening
            // it and TearDown from deleting it.
            CloseHandle(h);
        }
        saved_ = ProcessDirectory();
    }
    void TearDown() override {
        // This comes first because Windows does not remove a directory that is some process's
        // current one.
        SetCurrentDirectoryA(saved_.c_str());
        DeleteFileA((work_ + "\\表\\in.txt").c_str());
        DeleteFileA((work_ + "\\a.txt").c_str());
        // Innermost first, after the files are gone: RemoveDirectoryA removes only empty
        // directories.
        for (const std::string& d : {work_ + "\\ソ", work_ + "\\表", work_ + "\\sub", work_, top_})
            RemoveDirectoryA(d.c_str());
    }

    // A list whose current directory is work_ on C:.
    DirList WorkList() {
        // With false the list keeps its directories to itself and the process directory stays
        // where it was.
        DirList list(false);
        auto changed = list.ChangeDirectory(StringBuffer(work_.c_str()));
        // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
        // do not compile in a function that returns one.
        EXPECT_TRUE(changed);
        return list;
    }

    std::string Expand(const std::string& pattern) const { return Replace(Replace(pattern, "%W", work_), "%T", top_); }

    std::string top_, work_, saved_;
};

// One call of ResolvePath. A result of 0 can still come with an expected path: for a well-formed
// path that fails the existence check, the normalized text is delivered all the same.
struct ResolveCase {
    const char* path;
    bool mustExist;
    int result;
    const char* expected;  // %W = the current directory, %T = its parent; null: not checked
};

}  // namespace

TEST_F(DirListTest, ResolvesEveryFormOfPath) {
    // The base is joined first and the dots are worked out afterwards: "sub\..\a.txt" becomes
    // work_\sub\..\a.txt, ".." takes away sub, and work_\a.txt remains. Climbing stops at the
    // drive root or at the share, and a trailing separator survives only where it belongs to a
    // root or a UNC prefix.
    const ResolveCase cases[] = {
        {"", true, 1, "%W"},
        {"a.txt", true, 1, "%W\\a.txt"},
        {"a.txt", false, 1, "%W\\a.txt"},
        {"missing.txt", true, 0, "%W\\missing.txt"},
        {"missing.txt", false, 1, "%W\\missing.txt"},
        {".", true, 1, "%W"},
        {".\\sub\\.\\", true, 1, "%W\\sub"},
        {"sub\\..\\a.txt", true, 1, "%W\\a.txt"},
        {"..\\*", false, 1, "%T\\*"},
        {"..\\*", true, 0, "%T\\*"},  // wildcards are never looked up
        {"..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..", true, 1, "C:\\"},
        {"...\\.hidden", false, 1, "%W\\...\\.hidden"},
        {"a\\\\b", false, 1, "%W\\a\\\\b"},  // doubled separators stay
        {"\\x", false, 1, "C:\\x"},
        {"\\", true, 1, "C:\\"},
        {"C:x", false, 1, "%W\\x"},
        {"c:sub", true, 1, "%W\\sub"},
        {"C:", true, 1, "%W"},
        {"c:\\windows\\..\\windows", true, 1, "C:\\windows"},
        {"C:\\..", true, 1, "C:\\"},
        {"z:\\tmp\\.\\", true, 1, "Z:\\tmp"},
        {"Z:\\", true, 1, "Z:\\"},
        // Double-byte names whose second byte is 0x5C: never a separator.
        {"表", true, 1, "%W\\表"},
        {"表\\in.txt", true, 1, "%W\\表\\in.txt"},
        {"表\\..", true, 1, "%W"},
        {"ソ\\..\\表", true, 1, "%W\\表"},
        {"表:x", false, 1, "%W\\表:x"},  // the colon is no drive colon here
        {"C:表", true, 1, "%W\\表"},
        {"..\\work\\ソ", true, 1, "%W\\ソ"},
        // UNC forms.
        {"\\\\server", false, 1, "\\\\server"},
        {"\\\\server\\", false, 1, "\\\\server\\"},
        {"\\\\server\\share", false, 1, "\\\\server\\share"},
        {"\\\\server\\share\\", false, 1, "\\\\server\\share\\"},
        {"\\\\server", true, 0, nullptr},
        {"\\\\server\\share\\a\\..\\b\\.", false, 1, "\\\\server\\share\\b"},
        {"\\\\server\\share\\..\\..", false, 1, "\\\\server\\share\\"},
        // Malformed: not a drive letter, empty server or share names.
        {"1:x", false, 0, nullptr},
        {"?:\\x", false, 0, nullptr},
        {"\x82:x", false, 0, nullptr},
        {"\\\\", false, 0, nullptr},
        {"\\\\\\share", false, 0, nullptr},
        {"\\\\server\\\\x", false, 0, nullptr},
    };
    DirList list = WorkList();
    for (const auto& c : cases) {
        // The preset text makes a call that returns the right result but leaves the output
        // unwritten fail the comparison below.
        PathName out("untouched");
        EXPECT_EQ(list.ResolvePath(StringBuffer(c.path), out, c.mustExist), c.result) << c.path;
        if (c.expected) {
            EXPECT_EQ(out.str(), Expand(c.expected)) << c.path;
        }
    }
}

TEST_F(DirListTest, DriveRootJoinsWithOneSeparator) {
    DirList list(false);
    auto root = list.ChangeDirectory(StringBuffer("C:\\"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->str(), "C:\\");
    // All four forms must give the same text: the drive letter comes out in upper case, the
    // trailing separator goes, and the root's own separator is not doubled.
    for (const char* path : {"windows", "C:windows", "c:windows\\", ".\\windows"}) {
        PathName out;
        EXPECT_EQ(list.ResolvePath(StringBuffer(path), out, true), 1) << path;
        EXPECT_EQ(out.str(), "C:\\windows") << path;
    }
    ASSERT_TRUE(list.ChangeDirectory(StringBuffer("Z:\\")));
    PathName out;
    EXPECT_EQ(list.ResolvePath(StringBuffer("tmp"), out, true), 1);
    EXPECT_EQ(out.str(), "Z:\\tmp");
    // C: keeps its own directory while Z: is current.
    EXPECT_EQ(list.ResolvePath(StringBuffer("C:windows"), out, true), 1);
    EXPECT_EQ(out.str(), "C:\\windows");
}

TEST_F(DirListTest, AbsentDriveResolvesAgainstItsRoot) {
    char absent = AbsentDrive();
    ASSERT_NE(absent, 0);
    DirList list = WorkList();
    // DriveDirectory counts from one, so Q: is asked for as 16 + 1 = 17.
    EXPECT_FALSE(list.DriveDirectory(absent - 'A' + 1));
    std::string lower(1, static_cast<char>(absent - 'A' + 'a'));
    PathName out;
    // With no directory kept for the drive, the relative part is joined to its root: "q:foo"
    // becomes "Q:\foo".
    EXPECT_EQ(list.ResolvePath(StringBuffer((lower + ":foo").c_str()), out, false), 1);
    EXPECT_EQ(out.str(), std::string(1, absent) + ":\\foo");
    // Its root is no directory to change to.
    EXPECT_FALSE(list.ChangeDirectory(StringBuffer((std::string(1, absent) + ":\\").c_str())));
    // CurrentDrive counts from zero, so C: is 2 here but 3 for DriveDirectory. The refused change
    // has left it alone.
    EXPECT_EQ(list.CurrentDrive(), 'C' - 'A');
}

TEST_F(DirListTest, LongPathsResolveWithoutExisting) {
    DirList list = WorkList();
    std::string deep;
    // 120 times 4 characters give 480, well past MAX_PATH (260) even before work_ is put in front.
    for (int i = 0; i < 120; ++i) deep += "dir\\";
    PathName out;
    EXPECT_EQ(list.ResolvePath(StringBuffer(deep.c_str()), out, false), 1);
    std::string expected = work_ + "\\" + deep;
    // Resolving drops the trailing separator, so the expected text loses it too.
    expected.pop_back();
    EXPECT_EQ(out.str(), expected);
    EXPECT_GT(out.Length(), MAX_PATH);
    EXPECT_EQ(list.ResolvePath(StringBuffer(deep.c_str()), out, true), 0);
    EXPECT_FALSE(list.ChangeDirectory(StringBuffer(deep.c_str())));

    std::string back = deep;
    // Each "..\" cancels one "dir\", so over 800 characters of input shrink to work_\a.txt. The
    // existence check must look at that normalized result, as none of the "dir" levels exists.
    for (int i = 0; i < 120; ++i) back += "..\\";
    EXPECT_EQ(list.ResolvePath(StringBuffer((back + "a.txt").c_str()), out, true), 1);
    EXPECT_EQ(out.str(), work_ + "\\a.txt");
}

// Zero asks for the current drive, 1 is A:, 3 is C: and 26 is Z:.
TEST_F(DirListTest, DriveDirectoryNumbersDrivesFromOne) {
    DirList list = WorkList();
    auto current = list.DriveDirectory(0);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->str(), work_);
    auto c = list.DriveDirectory(3);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->str(), work_);
    auto z = list.DriveDirectory(26);
    ASSERT_TRUE(z);
    // Only the root is compared, since this test does not set the directory of Z:.
    EXPECT_EQ(z->str().substr(0, 3), "Z:\\");
    EXPECT_FALSE(list.DriveDirectory(33));
    EXPECT_FALSE(list.DriveDirectory(-1));
    EXPECT_FALSE(list.DriveDirectory(32));  // slot 31: no drive beyond Z:
}

TEST_F(DirListTest, StartsFromTheProcessDirectory) {
    // This must precede the list, which takes its first directory from the process when it is
    // constructed.
    ASSERT_TRUE(SetCurrentDirectoryA(work_.c_str()));
    DirList list(false);
    EXPECT_EQ(list.CurrentDrive(), 'C' - 'A');
    EXPECT_EQ(list.DriveDirectory(0)->str(), work_);
    EXPECT_EQ(list.DriveDirectory(26)->str(), "Z:\\");
    DWORD present = GetLogicalDrives();
    // Drive n matches bit n - 1 of the mask. The shift is defined only while kDrives is at most
    // 32.
    for (int n = 1; n <= DirList::kDrives; ++n)
        EXPECT_EQ(static_cast<bool>(list.DriveDirectory(n)), (present & (1u << (n - 1))) != 0) << n;
}

TEST_F(DirListTest, ChangeDirectoryRefusesWhatCannotBeCurrent) {
    DirList list = WorkList();
    // The empty path resolves to the current directory in ResolvePath but is refused here. "a.txt"
    // and the file in the double-byte directory exist, yet are no directories.
    for (const char* path : {"", "a.txt", "missing", "*", "\\\\server\\share", "\\\\server", "1:\\", "表\\in.txt"})
        EXPECT_FALSE(list.ChangeDirectory(StringBuffer(path))) << path;
    EXPECT_EQ(list.CurrentDrive(), 'C' - 'A');
    EXPECT_EQ(list.DriveDirectory(0)->str(), work_);
}

TEST_F(DirListTest, ChangeDirectoryKeepsOneDirectoryPerDrive) {
    DirList list = WorkList();
    auto sub = list.ChangeDirectory(StringBuffer("表"));
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->str(), work_ + "\\表");
    auto z = list.ChangeDirectory(StringBuffer("z:\\tmp"));
    ASSERT_TRUE(z);
    EXPECT_EQ(z->str(), "Z:\\tmp");
    EXPECT_EQ(list.CurrentDrive(), 'Z' - 'A');
    EXPECT_EQ(list.DriveDirectory(3)->str(), work_ + "\\表");
    PathName out;
    // A drive letter without a separator uses the directory kept for C:, although Z: is current;
    // "\tmp" below takes the root of the current drive instead.
    EXPECT_EQ(list.ResolvePath(StringBuffer("C:in.txt"), out, true), 1);
    EXPECT_EQ(out.str(), work_ + "\\表\\in.txt");
    EXPECT_EQ(list.ResolvePath(StringBuffer("\\tmp"), out, true), 1);
    EXPECT_EQ(out.str(), "Z:\\tmp");
}

TEST_F(DirListTest, SynchronisedListMovesTheProcessDirectory) {
    {
        DirList quiet(false);
        ASSERT_TRUE(quiet.ChangeDirectory(StringBuffer(top_.c_str())));
        // The unsynchronised list has changed its own directory only.
        EXPECT_EQ(ProcessDirectory(), saved_);
    }
    DirList list(true);
    ASSERT_TRUE(list.ChangeDirectory(StringBuffer(work_.c_str())));
    EXPECT_EQ(ProcessDirectory(), work_);
    // The relative name builds on the previous change, so both the list and the process must have
    // arrived in work_.
    ASSERT_TRUE(list.ChangeDirectory(StringBuffer("sub")));
    EXPECT_EQ(ProcessDirectory(), work_ + "\\sub");
}

// The one internal-error report of path resolution, shown as a modal box.
TEST(DirListReport, UncCandidateWithoutShareIsReported) {
    // The closer must exist before the call, because a modal box holds up its caller until
    // somebody closes it.
    MessageBoxCloser closer;
    std::string out = "untouched";
    // ResolvePath accepts this same text when existence is not required, so the report is provoked
    // by calling the normalizing step directly.
    EXPECT_FALSE(DirList::NormalizeComponents("\\\\server", out));
    EXPECT_EQ(out, "untouched");
    auto boxes = closer.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "TovelkaLib Message");
    EXPECT_NE(boxes[0].text.find("FILE: dirlist"), std::string::npos) << boxes[0].text;
    // The number is part of the expected report, so changing it there means changing it here.
    EXPECT_NE(boxes[0].text.find("LINE: 22"), std::string::npos) << boxes[0].text;
}

TEST(DirListJoin, OneSeparatorBetweenParts) {
    const struct {
        const char* base;
        const char* tail;
        const char* joined;
    } cases[] = {
        {"C:\\", "name", "C:\\name"},
        {"C:\\dir", "name", "C:\\dir\\name"},
        {"C:\\dir\\", "", "C:\\dir\\"},
        {"C:\\表", "x", "C:\\表\\x"},  // ends in a 0x5C trail byte, not a separator
    };
    for (const auto& c : cases) {
        // JoinPath changes its first argument in place, hence the copy. An empty tail leaves a
        // base that already ends in a separator as it was.
        std::string base = c.base;
        DirList::JoinPath(base, c.tail);
        EXPECT_EQ(base, c.joined) << c.base << " + " << c.tail;
    }
}
