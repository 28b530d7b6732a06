// The listing exports through the DLL on real trees made under the Wine
// prefix's temp folder (and on Z:, the Linux root).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "support/temp_tree.h"
#include "support/tovelka_dll.h"

namespace {

using Names = std::vector<std::string>;

// Every value FINDNEXT hands out until "", bounded so that a listing that
// never ends fails instead of hanging.
Names Drain(const TovelkaDll& dll, size_t limit = 100000) {
    Names out;
    for (std::string v = dll.Str("FINDNEXT"); !v.empty(); v = dll.Str("FINDNEXT")) {
        out.push_back(v);
        if (out.size() > limit) break;
    }
    return out;
}

Names Reversed(Names v) {
    std::reverse(v.begin(), v.end());
    return v;
}

SYSTEMTIME Utc(int year, int month, int day, int hour = 12) {
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    t.wHour = static_cast<WORD>(hour);
    return t;
}

class EnumExports : public ::testing::Test {
protected:
    TovelkaDll dll;
    TempTree tree;

    intptr_t Call(const char* name, const std::string& args) { return dll.Int(name, args); }
};

// The tree of the reference example: a.txt, sub\b.txt, sub\deep\c.txt.
class SmallTree : public EnumExports {
protected:
    void SetUp() override {
        tree.File("a.txt", "a");
        tree.File("sub\\b.txt", "bb");
        tree.File("sub\\deep\\c.txt", "ccc");
        tree.File("sub\\skip.log");
    }
};

}  // namespace

// ---------------------------------------------------------------- flat listings

TEST_F(EnumExports, FindNextWithoutListingIsEmpty) {
    EXPECT_EQ(dll.Str("FINDNEXT"), "");
    EXPECT_EQ(dll.Str("FINDNEXT"), "");
}

TEST_F(EnumExports, EnumFileListsMatchingFilesOnceEach) {
    for (const char* name : {"b.txt", "a.txt", "c.log", "d.dat", "both.txt.log"}) tree.File(name);
    tree.Dir("dir.txt");

    ASSERT_EQ(Call("ENUMFILE", tree / "*.txt"), 1);
    EXPECT_EQ(Drain(dll), (Names{"a.txt", "b.txt"}));
    EXPECT_EQ(dll.Str("FINDNEXT"), "");  // stays exhausted

    // Several patterns, one overlapping the other: each file once, sorted together.
    ASSERT_EQ(Call("ENUMFILE", "\"" + tree.Path() + "\" *.txt *.log *.txt *"), 1);
    EXPECT_EQ(Drain(dll), (Names{"a.txt", "b.txt", "both.txt.log", "c.log", "d.dat"}));

    // Empty items of the wildcard list are skipped.
    ASSERT_EQ(Call("ENUMFILE", tree.Path() + " \"\" *.log;;*.dat; \"\""), 1);
    EXPECT_EQ(Drain(dll), (Names{"both.txt.log", "c.log", "d.dat"}));
}

TEST_F(EnumExports, PathWithoutPatternNamesOneEntryOfItsParent) {
    tree.File("data");
    tree.Dir("folder");
    ASSERT_EQ(Call("ENUMFILE", tree / "data"), 1);
    EXPECT_EQ(Drain(dll), (Names{"data"}));
    ASSERT_EQ(Call("ENUMDIR", tree / "folder"), 1);
    EXPECT_EQ(Drain(dll), (Names{"folder"}));
    // The other kind is not listed.
    ASSERT_EQ(Call("ENUMFILE", tree / "folder"), 1);
    EXPECT_EQ(Drain(dll), Names{});
    ASSERT_EQ(Call("ENUMDIR", tree / "data"), 1);
    EXPECT_EQ(Drain(dll), Names{});
}

TEST_F(EnumExports, EnumDirReverseGivesDotsFirst) {
    for (const char* name : {"b", "a", "c"}) tree.Dir(name);
    tree.File("file");
    ASSERT_EQ(Call("ENUMDIR", "-r " + (tree / "*")), 1);
    EXPECT_EQ(Drain(dll), (Names{".", "..", "c", "b", "a"}));
    ASSERT_EQ(Call("ENUMDIR", tree / "*"), 1);
    EXPECT_EQ(Drain(dll), (Names{".", "..", "a", "b", "c"}));
    // Dots enter only through the first pattern that finds anything.
    ASSERT_EQ(Call("ENUMDIR", tree.Path() + " *.none * b"), 1);
    EXPECT_EQ(Drain(dll), (Names{".", "..", "a", "b", "c"}));
    ASSERT_EQ(Call("ENUMDIR", tree.Path() + " fi* * b"), 1);
    EXPECT_EQ(Drain(dll), (Names{"a", "b", "c"}));
}

TEST_F(EnumExports, SortKeysOfTimeSizeAndExtension) {
    struct File {
        const char* name;
        size_t size;
        int year;
    } files[] = {{"k.b", 3, 2001}, {"m.a", 1, 2001}, {"a.c", 2, 2010}, {"z.a", 3, 1999}, {"q.b", 1, 2001}};
    for (const auto& f : files) {
        tree.File(f.name, std::string(f.size, 'x'));
        tree.SetWriteTime(f.name, Utc(f.year, 6, 1));
    }
    struct Case {
        const char* options;
        Names expected;
    } cases[] = {
        {"", {"a.c", "k.b", "m.a", "q.b", "z.a"}},
        {"-r", {"z.a", "q.b", "m.a", "k.b", "a.c"}},
        {"-ot", {"z.a", "k.b", "m.a", "q.b", "a.c"}},   // oldest first, equal times by name
        {"-ots", {"z.a", "m.a", "q.b", "k.b", "a.c"}},  // then size, then name
        {"-o ts", {"z.a", "m.a", "q.b", "k.b", "a.c"}},
        {"-rots", {"a.c", "k.b", "q.b", "m.a", "z.a"}},
        {"-os", {"m.a", "q.b", "a.c", "k.b", "z.a"}},
        {"-oe", {"m.a", "z.a", "k.b", "q.b", "a.c"}},
        {"-oes", {"m.a", "z.a", "q.b", "k.b", "a.c"}},
        {"-ontesx", {"a.c", "k.b", "m.a", "q.b", "z.a"}},  // only the first four letters count
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Call("ENUMFILE", std::string(c.options) + " " + (tree / "*")), 1) << c.options;
        EXPECT_EQ(Drain(dll), c.expected) << c.options;
    }
}

TEST_F(EnumExports, LargeSizesSortByAll64Bits) {
    tree.SizedFile("five-gib", 5ull << 30);
    tree.SizedFile("four-gib-and-one", (4ull << 30) + 1);
    tree.File("small", std::string(100, 'x'));
    ASSERT_EQ(Call("ENUMFILE", "-os " + (tree / "*")), 1);
    EXPECT_EQ(Drain(dll), (Names{"small", "four-gib-and-one", "five-gib"}));
    ASSERT_EQ(Call("ENUMFILE", "-ros " + (tree / "*")), 1);
    EXPECT_EQ(Drain(dll), (Names{"five-gib", "four-gib-and-one", "small"}));
}

TEST_F(EnumExports, RefusedArgumentsKeepThePreviousListing) {
    for (const char* name : {"1", "2", "3"}) tree.File(name);
    ASSERT_EQ(Call("ENUMFILE", tree / "*"), 1);
    EXPECT_EQ(dll.Str("FINDNEXT"), "1");
    for (const char* args : {"", "-x C:\\", "-r", "-o", "-R C:\\", "  ,  "}) {
        EXPECT_EQ(Call("ENUMFILE", args), 0) << args;
        EXPECT_EQ(Call("ENUMDIR", args), 0) << args;
        EXPECT_EQ(Call("ENUMPATH", args), 0) << args;
    }
    EXPECT_EQ(dll.Int("ENUMFILE", nullptr), 0);
    EXPECT_EQ(Drain(dll), (Names{"2", "3"}));
}

TEST_F(EnumExports, RefusedKeyStringEndsTheListing) {
    tree.File("x");
    for (const char* keys : {"-onn", "-ox", "-o \"\"", "-otst"}) {
        ASSERT_EQ(Call("ENUMFILE", tree / "*"), 1);
        EXPECT_EQ(Call("ENUMFILE", std::string(keys) + " " + (tree / "*")), 0) << keys;
        EXPECT_EQ(dll.Str("FINDNEXT"), "") << keys;
        EXPECT_EQ(Call("ENUMPATH", std::string(keys) + " " + (tree / "*")), 0) << keys;
        EXPECT_EQ(dll.Str("FINDNEXT"), "") << keys;
    }
}

TEST_F(EnumExports, MissingDirectoryOrFileAsDirectoryGivesAnEmptyListing) {
    tree.File("file.txt");
    tree.File("other");
    const std::string cases[] = {
        tree / "missing\\*",   // no such directory
        tree / "file.txt\\*",  // a file where a directory belongs
        tree.Path() + "\\file.txt *",
        tree.Path() + "\\* *.txt",  // wildcards in the path and patterns too
        "1:\\x",                    // not a path at all
        "\\\\\\x",
    };
    for (const auto& args : cases) {
        for (const char* name : {"ENUMFILE", "ENUMDIR", "ENUMPATH"}) {
            ASSERT_EQ(Call("ENUMFILE", tree / "*"), 1);
            EXPECT_EQ(Call(name, args), 0) << name << " " << args;
            EXPECT_EQ(dll.Str("FINDNEXT"), "") << name << " " << args;  // the old listing is gone
        }
    }
}

TEST_F(EnumExports, PathsLongerThanMaxPathListNothing) {
    std::string longPath = tree.Path();
    while (longPath.size() < 400) longPath += "\\abcdefghij";
    for (const char* name : {"ENUMFILE", "ENUMDIR", "ENUMPATH"}) {
        EXPECT_EQ(Call(name, longPath + "\\*"), 0) << name;
        EXPECT_EQ(dll.Str("FINDNEXT"), "") << name;
        EXPECT_EQ(Call(name, longPath + " *.txt"), 0) << name;
        EXPECT_EQ(Call(name, "-o" + std::string(300, 'n') + " " + tree.Path()), 0) << name;
    }
}

// ---------------------------------------------------------------- tree listings

TEST_F(SmallTree, ForwardListsFilesThenEachDirectoryBeforeItsContents) {
    ASSERT_EQ(Call("ENUMPATH", tree / "*.txt"), 1);
    const Names forward{"a.txt", "sub", "sub\\b.txt", "sub\\deep", "sub\\deep\\c.txt"};
    EXPECT_EQ(Drain(dll), forward);
    EXPECT_EQ(dll.Str("FINDNEXT"), "");

    ASSERT_EQ(Call("ENUMPATH", "-r " + (tree / "*.txt")), 1);
    EXPECT_EQ(Drain(dll), Reversed(forward));

    ASSERT_EQ(Call("ENUMPATH", "-f " + (tree / "*.txt")), 1);
    EXPECT_EQ(Drain(dll), (Names{"a.txt", "sub\\b.txt", "sub\\deep\\c.txt"}));
    ASSERT_EQ(Call("ENUMPATH", "-rf " + (tree / "*.txt")), 1);
    EXPECT_EQ(Drain(dll), (Names{"sub\\deep\\c.txt", "sub\\b.txt", "a.txt"}));

    // Patterns select files only: every directory is still entered.
    ASSERT_EQ(Call("ENUMPATH", tree.Path() + " *.log"), 1);
    EXPECT_EQ(Drain(dll), (Names{"sub", "sub\\skip.log", "sub\\deep"}));
}

TEST_F(SmallTree, ResultsAreRelativeToTheBaseWhateverItsSpelling) {
    ASSERT_EQ(Call("SETCURDIR", tree.Path()), 1);
    for (const std::string& args :
         {std::string("sub\\*"), std::string(".\\sub\\deep\\..\\*"), tree / "sub\\*", std::string("sub *")}) {
        ASSERT_EQ(Call("ENUMPATH", args), 1) << args;
        EXPECT_EQ(Drain(dll), (Names{"b.txt", "skip.log", "deep", "deep\\c.txt"})) << args;
    }
}

TEST_F(EnumExports, BackwardIsForwardReversedOnAGeneratedTree) {
    // Files and directories interleaved by name, empty directories, several depths.
    for (int d = 0; d < 4; ++d) {
        std::string dir = "d" + std::to_string(d);
        tree.File(dir + "\\x" + std::to_string(d) + ".txt");
        tree.Dir(dir + "\\empty");
        for (int e = 0; e < 3; ++e) tree.File(dir + "\\s" + std::to_string(e) + "\\f" + std::to_string(e));
        tree.File("f" + std::to_string(d));
    }
    tree.Dir("zz\\only\\dirs\\here");
    const std::pair<const char*, const char*> orders[] = {
        {"", "-r"}, {"-ot", "-rot"}, {"-oe", "-roe"}, {"-osn", "-rosn"}};
    for (const auto& [up, down] : orders) {
        const char* options = up;
        ASSERT_EQ(Call("ENUMPATH", std::string(up) + " " + (tree / "*")), 1);
        Names forward = Drain(dll);
        ASSERT_EQ(Call("ENUMPATH", std::string(down) + " " + (tree / "*")), 1);
        EXPECT_EQ(Drain(dll), Reversed(forward)) << options;
        // "*" lets one read of a directory serve both its levels; "?*" finds the
        // same names but reads each directory once per level.
        ASSERT_EQ(Call("ENUMPATH", std::string(up) + " " + tree.Path() + " ?*"), 1);
        EXPECT_EQ(Drain(dll), forward) << options;
        ASSERT_EQ(Call("ENUMPATH", std::string(down) + " " + tree.Path() + " ?*"), 1);
        EXPECT_EQ(Drain(dll), Reversed(forward)) << options;
        // 4 files at the top, 4 × (file, empty dir, 3 × (dir, file)) below, the 4 directories, zz's chain.
        EXPECT_EQ(forward.size(), 4u + 4u * (1 + 1 + 6) + 4 + 4) << options;
    }
}

TEST_F(EnumExports, EmptyDirectoriesAndEmptyBase) {
    ASSERT_EQ(Call("ENUMPATH", tree / "*"), 1);  // an existing, empty base
    EXPECT_EQ(Drain(dll), Names{});
    tree.Dir("e1\\e2");
    tree.Dir("e3");
    ASSERT_EQ(Call("ENUMPATH", tree / "*"), 1);
    EXPECT_EQ(Drain(dll), (Names{"e1", "e1\\e2", "e3"}));
    ASSERT_EQ(Call("ENUMPATH", "-r " + (tree / "*")), 1);
    EXPECT_EQ(Drain(dll), (Names{"e3", "e1\\e2", "e1"}));
    ASSERT_EQ(Call("ENUMPATH", "-f " + (tree / "*")), 1);
    EXPECT_EQ(Drain(dll), Names{});
    ASSERT_EQ(Call("ENUMPATH", "-rf " + (tree / "*")), 1);
    EXPECT_EQ(Drain(dll), Names{});
}

TEST_F(EnumExports, JapaneseNamesAndTrailByte5C) {
    // 表 and ソ end in the byte 0x5C, which must not split the name.
    tree.File("表示\\ソフト.txt", "x");
    tree.File("表示\\能力\\データ.txt", "y");
    tree.File("日本語.txt", "z");
    tree.Dir("ソ");
    ASSERT_EQ(Call("ENUMPATH", tree / "*.txt"), 1);
    Names forward = Drain(dll);
    EXPECT_EQ(forward.size(), 6u);
    EXPECT_NE(std::find(forward.begin(), forward.end(), "表示\\能力\\データ.txt"), forward.end());
    EXPECT_NE(std::find(forward.begin(), forward.end(), "表示\\ソフト.txt"), forward.end());
    EXPECT_NE(std::find(forward.begin(), forward.end(), "ソ"), forward.end());
    ASSERT_EQ(Call("ENUMPATH", "-r " + (tree / "*.txt")), 1);
    EXPECT_EQ(Drain(dll), Reversed(forward));

    // A directory whose own name ends in 0x5C, listed flat by wildcard and as an entry.
    ASSERT_EQ(Call("ENUMFILE", tree / "表示\\*"), 1);
    EXPECT_EQ(Drain(dll), (Names{"ソフト.txt"}));
    ASSERT_EQ(Call("ENUMDIR", tree / "ソ"), 1);
    EXPECT_EQ(Drain(dll), (Names{"ソ"}));
    ASSERT_EQ(Call("ENUMFILE", "\"" + (tree / "表示") + "\" ソ*"), 1);
    EXPECT_EQ(Drain(dll), (Names{"ソフト.txt"}));
}

TEST_F(EnumExports, HiddenAndReadOnlyEntriesAreListed) {
    tree.File("plain");
    tree.File("hidden");
    tree.File("readonly");
    tree.File(".dotted");
    tree.Dir("hidden-dir");
    tree.File("hidden-dir\\inside");
    tree.SetAttributes("hidden", FILE_ATTRIBUTE_HIDDEN);
    tree.SetAttributes("readonly", FILE_ATTRIBUTE_READONLY);
    tree.SetAttributes("hidden-dir", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
    ASSERT_EQ(Call("ENUMPATH", tree / "*"), 1);
    EXPECT_EQ(Drain(dll), (Names{".dotted", "hidden", "plain", "readonly", "hidden-dir", "hidden-dir\\inside"}));
}

TEST_F(EnumExports, DeepTreeBeyondMaxPathEnds) {
    // 85 levels of "dN": the first ~70 fit in MAX_PATH, the rest cannot be read
    // through the ANSI API and are left out, but the listing ends.  Three base
    // lengths put the limit at each place within a level's three bytes.
    std::string rel;
    for (int i = 0; i < 85; ++i) rel += (i ? "\\d" : "d") + std::to_string(i % 10);
    for (const std::string base : {"p", "pp", "ppp"}) {
        tree.Dir(base + "\\" + rel);
        tree.File(base + "\\top.txt");
        ASSERT_EQ(Call("ENUMPATH", tree / base + "\\*"), 1);
        Names forward = Drain(dll);
        ASSERT_FALSE(forward.empty());
        EXPECT_EQ(forward.front(), "top.txt");
        EXPECT_LT(forward.size(), 86u);
        EXPECT_GT(forward.size(), 40u);
        for (size_t i = 2; i < forward.size(); ++i) EXPECT_EQ(forward[i].rfind(forward[i - 1] + "\\", 0), 0u) << i;
        // Both directions stop at the same depth.
        ASSERT_EQ(Call("ENUMPATH", "-r " + (tree / base) + "\\*"), 1);
        EXPECT_EQ(Drain(dll), Reversed(forward)) << base;
        ASSERT_EQ(Call("ENUMPATH", "-r " + (tree / base) + " ?*"), 1);
        EXPECT_EQ(Drain(dll), Reversed(forward)) << base;
    }
}

TEST_F(EnumExports, TreeChangedWhileListed) {
    for (const char* dir : {"a", "b", "c"}) {
        tree.File(std::string(dir) + "\\1");
        tree.File(std::string(dir) + "\\2");
    }
    // Forward: "b" goes while "a" is read, a file appears in "c" before it is entered.
    ASSERT_EQ(Call("ENUMPATH", tree / "*"), 1);
    EXPECT_EQ(dll.Str("FINDNEXT"), "a");
    EXPECT_EQ(dll.Str("FINDNEXT"), "a\\1");
    tree.Remove("b");
    tree.File("c\\3");
    tree.File("a\\0");  // its level was read already: not seen
    EXPECT_EQ(Drain(dll), (Names{"a\\2", "b", "c", "c\\1", "c\\2", "c\\3"}));

    // Backward: the whole base goes midway.
    tree.File("b\\1");
    ASSERT_EQ(Call("ENUMPATH", "-r " + (tree / "*")), 1);
    EXPECT_EQ(dll.Str("FINDNEXT"), "c\\3");
    ASSERT_TRUE(TempTree::RemoveAll(tree.Path()));
    Names rest = Drain(dll);
    EXPECT_LE(rest.size(), 6u);
    EXPECT_EQ(dll.Str("FINDNEXT"), "");
}

TEST(EnumOnLinuxRoot, ListsATreeOnDriveZ) {
    TovelkaDll dll;
    if (GetFileAttributesA("Z:\\tmp") == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no Z:\\tmp";
    TempTree tree("Z:\\tmp");
    tree.File("unix\\日本語\\表.txt", "x");
    tree.File("unix\\.hidden");
    ASSERT_EQ(dll.Int("ENUMPATH", "-r " + (tree / "*")), 1);
    Names backward;
    for (std::string v = dll.Str("FINDNEXT"); !v.empty(); v = dll.Str("FINDNEXT")) backward.push_back(v);
    EXPECT_EQ(backward, (Names{"unix\\日本語\\表.txt", "unix\\日本語", "unix\\.hidden", "unix"}));
}
