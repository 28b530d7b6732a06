// Names the file system holds that code page 932 cannot write: made here
// with the wide API, as an archive or another program makes them.  Every
// name the library shows a macro must reach the entry it came from (checked
// by content), and every operation must change exactly the entries it should.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "file_op_fixture.h"
#include "support/wide_files.h"

namespace {

void WideFile(const std::wstring& path, const std::string& content) { ASSERT_TRUE(WriteWideFile(path, content)); }

// Everything below root, by wide relative path: content, or "<dir>".
void WalkWide(const std::wstring& root, const std::wstring& rel, std::map<std::wstring, std::string>& out) {
    WIN32_FIND_DATAW d;
    HANDLE h = FindFirstFileW((root + (rel.empty() ? L"" : L"\\" + rel) + L"\\*").c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return;
    std::vector<std::wstring> dirs;
    do {
        const std::wstring name = d.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring path = rel.empty() ? name : rel + L"\\" + name;
        if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            out[path] = "<dir>";
            dirs.push_back(path);
        } else {
            out[path] = ReadWideFile(root + L"\\" + path);
        }
    } while (FindNextFileW(h, &d));
    FindClose(h);
    for (const auto& sub : dirs) WalkWide(root, sub, out);
}

std::map<std::wstring, std::string> WideTree(const std::wstring& root) {
    std::map<std::wstring, std::string> out;
    WalkWide(root, L"", out);
    return out;
}

// The short name the system gives an entry ("" when it has none).
std::string ShortNameOf(const std::wstring& path) {
    WIN32_FIND_DATAW d;
    HANDLE h = FindFirstFileW(path.c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return "";
    FindClose(h);
    std::string out;
    for (const wchar_t* p = d.cAlternateFileName; *p; ++p) out += static_cast<char>(*p);
    return out;
}

// One file of the fixture: its wide name (relative to data), its content,
// and whether code page 932 writes its name exactly.
struct Named {
    std::wstring name;
    std::string content;
    bool exact;
};

// The files of the fixture's data folder.  U+00A5 would come out as "\",
// "é" as "e" (beside a real "cafe.txt"), U+2603 as the wildcard "?" (beside
// "sx.txt", which that wildcard matches), and "..¥" as "..\" (a file above).
const std::vector<Named>& DataFiles() {
    static const std::vector<Named> files = {
        {L"a\u00A5b.txt", "yen", false},
        {L"caf\u00E9.txt", "accent", false},
        {L"cafe.txt", "plain", true},
        {L"s\u2603.txt", "snowman", false},
        {L"sx.txt", "sx", true},
        {L"\uD55C\uAE00.txt", "hangul", false},
        {L"..\u00A5up.txt", "dotdot-yen", false},
        {L"\uFF0F\uFF21.txt", "fullwidth", true},
    };
    return files;
}

class UnwritableNames : public FileOpTest {
protected:
    void SetUp() override {
        root = Wide(tree.Path());
        data = root + L"\\data";
        CreateDirectoryW(data.c_str(), nullptr);
        for (const Named& f : DataFiles()) WideFile(data + L"\\" + f.name, f.content);
        // The folders the look-alikes name: "a\b.txt" and "d\e".
        CreateDirectoryW((data + L"\\a").c_str(), nullptr);
        WideFile(data + L"\\a\\b.txt", "look-alike");
        CreateDirectoryW((data + L"\\d").c_str(), nullptr);
        CreateDirectoryW((data + L"\\d\\e").c_str(), nullptr);
        WideFile(data + L"\\d\\e\\inner.txt", "look-alike-inner");
        CreateDirectoryW((data + L"\\d\u00A5e").c_str(), nullptr);
        WideFile(data + L"\\d\u00A5e\\inner.txt", "yen-inner");
        WideFile(data + L"\\d\u00A5e\\\u00E9t\u00E9.txt", "yen-accent-inner");
        // What "..\up.txt" would name.
        WideFile(root + L"\\up.txt", "above");
        before = WideTree(root);
    }

    std::string DataA() const { return tree / "data"; }

    // The name a macro must be shown for an entry of data.
    std::string Shown(const Named& f) const {
        if (f.exact) {
            char bytes[MAX_PATH];
            WideCharToMultiByte(CP_ACP, 0, f.name.c_str(), -1, bytes, MAX_PATH, nullptr, nullptr);
            return bytes;
        }
        return ShortNameOf(data + L"\\" + f.name);
    }

    std::vector<std::string> List(const char* exportName, const std::string& args) const {
        std::vector<std::string> names;
        EXPECT_EQ(dll.Int(exportName, args), 1) << args;
        for (std::string n; !(n = dll.Str("FINDNEXT")).empty();) names.push_back(n);
        return names;
    }

    // The tree now, and what changed from before: wide paths that went, came
    // or changed content.
    std::map<std::wstring, std::string> Now() const { return WideTree(root); }

    std::wstring root, data;
    std::map<std::wstring, std::string> before;
};

// Every name the listing shows reaches its own file, each file once; none
// is a wildcard, a look-alike or a path into another folder.
TEST_F(UnwritableNames, FileListingShowsEveryNameSoItReachesItsOwnFile) {
    const std::vector<std::string> listed = List("ENUMFILE", DataA() + "\\*");
    std::multiset<std::string> reached;
    for (const std::string& name : listed) {
        EXPECT_EQ(name.find_first_of("?*\\"), std::string::npos) << name;
        reached.insert(ReadBytes(DataA() + "\\" + name));
    }
    ASSERT_EQ(listed.size(), DataFiles().size());
    for (const Named& f : DataFiles()) {
        EXPECT_EQ(reached.count(f.content), 1u) << f.content;
        const std::string shown = Shown(f);
        ASSERT_FALSE(shown.empty()) << f.content << ": Wine gives no short name";
        EXPECT_NE(std::find(listed.begin(), listed.end(), shown), listed.end()) << shown;
    }
    // The fullwidth name CP932 has is shown as itself.
    EXPECT_NE(std::find(listed.begin(), listed.end(), "／Ａ.txt"), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "cafe.txt"), listed.end());
    // Sorted by what is shown.
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpA(a.c_str(), b.c_str()) < 0;
    }));
}

TEST_F(UnwritableNames, FolderAndTreeListingsReachTheirOwnEntries) {
    const std::vector<std::string> dirs = List("ENUMDIR", "-r " + DataA() + "\\*");
    const std::string yenDir = ShortNameOf(data + L"\\d\u00A5e");
    ASSERT_FALSE(yenDir.empty());
    EXPECT_EQ(dirs, (std::vector<std::string>{".", "..", yenDir, "d", "a"}));

    const std::vector<std::string> paths = List("ENUMPATH", "-f " + DataA() + "\\*.txt");
    std::multiset<std::string> reached;
    for (const std::string& p : paths) {
        EXPECT_EQ(p.find_first_of("?*"), std::string::npos) << p;
        reached.insert(ReadBytes(DataA() + "\\" + p));
    }
    EXPECT_EQ(paths.size(), DataFiles().size() + 4);
    for (const char* content : {"look-alike", "look-alike-inner", "yen-inner", "yen-accent-inner"})
        EXPECT_EQ(reached.count(content), 1u) << content;
    EXPECT_NE(std::find(paths.begin(), paths.end(), yenDir + "\\inner.txt"), paths.end());
    // Sizes of the current entry come from the entry shown.
    ASSERT_EQ(dll.Int("ENUMFILE", DataA() + "\\*"), 1);
    for (std::string n; !(n = dll.Str("FINDNEXT")).empty();)
        EXPECT_EQ(dll.Str("SIZEOF", ""), std::to_string(ReadBytes(DataA() + "\\" + n).size())) << n;
}

// The listing and removal of a new user's macro: each name it was shown
// removes exactly that file.
TEST_F(UnwritableNames, RemovingEachListedNameRemovesExactlyThatFile) {
    const std::vector<std::string> listed = List("ENUMFILE", DataA() + "\\*");
    ASSERT_EQ(listed.size(), DataFiles().size());
    std::map<std::wstring, std::string> expected = before;
    for (const std::string& name : listed) {
        const std::string content = ReadBytes(DataA() + "\\" + name);
        EXPECT_EQ(dll.Int("REMOVE", "\"" + DataA() + "\\" + name + "\""), 1) << name;
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (it->second == content && it->first.rfind(L"data\\", 0) == 0 &&
                it->first.find(L'\\', 5) == std::wstring::npos) {
                expected.erase(it);
                break;
            }
        EXPECT_EQ(Now(), expected) << name;
    }
}

TEST_F(UnwritableNames, WildcardRemovalTakesTheFolderItNamesAndNothingElse) {
    EXPECT_EQ(dll.Int("REMOVE", "-f -n " + DataA() + "\\*.txt"), static_cast<intptr_t>(DataFiles().size()));
    std::map<std::wstring, std::string> expected = before;
    for (const Named& f : DataFiles()) expected.erase(L"data\\" + f.name);
    EXPECT_EQ(Now(), expected);
    // Each line names an item that is gone now, and never one that stays.
    const std::vector<std::string> lines = ResultLines();
    EXPECT_EQ(lines.size(), DataFiles().size());
    for (const std::string& line : lines) {
        EXPECT_EQ(line.rfind("0|" + DataA() + "\\", 0), 0u) << line;
        EXPECT_EQ(line.find_first_of("?*"), std::string::npos) << line;
    }
}

TEST_F(UnwritableNames, TreeCopyAndWildcardCopyKeepTheExactNames) {
    EXPECT_EQ(dll.Int("COPY", "-r " + DataA(), P("copy")), 1);
    std::map<std::wstring, std::string> expected = before;
    for (const auto& entry : before)
        if (entry.first.rfind(L"data", 0) == 0) expected[L"copy" + entry.first.substr(4)] = entry.second;
    expected[L"copy"] = "<dir>";
    EXPECT_EQ(Now(), expected);

    // Matches of a wildcard go into a folder under their own names; each
    // line's target reaches the copy of its source.
    Dir("flat");
    EXPECT_EQ(dll.Int("COPY", "-n " + DataA() + "\\*.txt", P("flat")), static_cast<intptr_t>(DataFiles().size()));
    for (const Named& f : DataFiles()) EXPECT_EQ(ReadWideFile(root + L"\\flat\\" + f.name), f.content);
    const std::vector<std::string> lines = ResultLines();
    EXPECT_EQ(lines.size(), DataFiles().size());
    for (const std::string& line : lines) {
        const size_t bar = line.find('|', 2);
        ASSERT_NE(bar, std::string::npos) << line;
        EXPECT_EQ(ReadBytes(line.substr(2, bar - 2)), ReadBytes(line.substr(bar + 1))) << line;
        EXPECT_EQ(line.rfind("0|", 0), 0u) << line;
    }
}

TEST_F(UnwritableNames, MovesKeepTheExactNamesAndLoseNothing) {
    // One named item, given by the short name it is listed under.
    const std::string yenDir = ShortNameOf(data + L"\\d\u00A5e");
    Dir("dst");
    EXPECT_EQ(dll.Int("MOVE", DataA() + "\\" + yenDir, P("dst")), 1);
    // Then every match of a wildcard.
    EXPECT_EQ(dll.Int("MOVE", DataA() + "\\*.txt", P("dst")), 1);
    std::map<std::wstring, std::string> expected;
    for (const auto& entry : before) {
        std::wstring path = entry.first;
        if (path.rfind(L"data\\d\u00A5e", 0) == 0 ||
            (path.rfind(L"data\\", 0) == 0 && path.find(L'\\', 5) == std::wstring::npos && entry.second != "<dir>"))
            path = L"dst" + path.substr(4);
        expected[path] = entry.second;
    }
    expected[L"dst"] = "<dir>";
    EXPECT_EQ(Now(), expected);

    // A tree moved whole.
    EXPECT_EQ(dll.Int("MOVE", P("dst"), P("moved")), 1);
    std::map<std::wstring, std::string> after;
    for (const auto& entry : expected)
        after[entry.first.rfind(L"dst", 0) == 0 ? L"moved" + entry.first.substr(3) : entry.first] = entry.second;
    EXPECT_EQ(Now(), after);
}

// Z:\dev\shm lies on another file system: the tree is rebuilt there entry
// by entry, each under its own name, and the emptied sources removed.
TEST_F(UnwritableNames, TreeMovedToAnotherDriveIsRebuiltUnderTheExactNames) {
    if (!IsDirectory("Z:\\dev\\shm")) GTEST_SKIP() << "no second volume";
    TempTree other("Z:\\dev\\shm");
    const std::string target = other / "moved";
    size_t files = 0;
    std::map<std::wstring, std::string> expected, stays;
    for (const auto& entry : before) {
        if (entry.first.rfind(L"data\\", 0) == 0) {
            expected[entry.first.substr(5)] = entry.second;
            files += entry.second != "<dir>";
        } else if (entry.first != L"data") {
            stays[entry.first] = entry.second;
        }
    }
    EXPECT_EQ(dll.Int("MOVE", "-n " + DataA(), target), static_cast<intptr_t>(files));
    EXPECT_EQ(WideTree(Wide(target)), expected);
    EXPECT_EQ(Now(), stays);
    for (const std::string& line : ResultLines()) {
        const size_t bar = line.find('|', 2);
        ASSERT_NE(bar, std::string::npos) << line;
        EXPECT_EQ(line.rfind("0|", 0), 0u) << line;
        EXPECT_NE(ReadBytes(line.substr(bar + 1)), "<missing>") << line;
    }
}

TEST_F(UnwritableNames, TreeRemovalOfTheYenFolderLeavesItsLookAlike) {
    const std::string yenDir = ShortNameOf(data + L"\\d\u00A5e");
    EXPECT_EQ(dll.Int("REMOVE", "-r -n " + DataA() + "\\" + yenDir), 3);
    std::map<std::wstring, std::string> expected = before;
    for (const auto& entry : before)
        if (entry.first.rfind(L"data\\d\u00A5e", 0) == 0) expected.erase(entry.first);
    EXPECT_EQ(Now(), expected);
    for (const std::string& line : ResultLines()) EXPECT_EQ(line.rfind("0|" + DataA() + "\\" + yenDir, 0), 0u) << line;

    // RMDIR of the folder named with U+2603, by the name it is listed under
    // (no "?" that would also match "qx"): only that folder goes.
    CreateDirectoryW((data + L"\\q\u2603").c_str(), nullptr);
    CreateDirectoryW((data + L"\\qx").c_str(), nullptr);
    WideFile(data + L"\\qx\\keep.txt", "keep");
    EXPECT_EQ(dll.Int("RMDIR", "\"" + DataA() + "\\" + ShortNameOf(data + L"\\q\u2603") + "\""), 1);
    expected[L"data\\qx"] = "<dir>";
    expected[L"data\\qx\\keep.txt"] = "keep";
    EXPECT_EQ(Now(), expected);
}

TEST_F(UnwritableNames, AttributeAndTimeChangesOnTreesReachEveryEntryAndNoOther) {
    EXPECT_EQ(dll.Int("TOUCH", "-R -t2001/02/03#04:05:06 " + DataA()), 1);
    // Every entry below data and data itself: all of before but up.txt.
    EXPECT_EQ(dll.Int("SETATTRIBUTE", "-R -n +h " + DataA()), static_cast<intptr_t>(before.size() - 1));
    SYSTEMTIME local{2001, 2, 0, 3, 4, 5, 6, 0};
    FILETIME localTime, expectedTime;
    SystemTimeToFileTime(&local, &localTime);
    LocalFileTimeToFileTime(&localTime, &expectedTime);
    for (const auto& entry : before) {
        const std::wstring path = root + L"\\" + entry.first;
        WIN32_FILE_ATTRIBUTE_DATA a;
        ASSERT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &a));
        // Folders keep no hidden bit under Wine; files do.
        if (entry.second == "<dir>") continue;
        const bool inData = entry.first.rfind(L"data", 0) == 0;
        EXPECT_EQ((a.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0, inData) << entry.second;
        EXPECT_EQ(CompareFileTime(&a.ftLastWriteTime, &expectedTime) == 0, inData) << entry.second;
    }
    EXPECT_EQ(Now(), before);
}

TEST_F(UnwritableNames, LongAndShortNamesAnswerNamesThatReachTheEntry) {
    const std::string yenDir = ShortNameOf(data + L"\\d\u00A5e");
    const std::string yenFile = ShortNameOf(data + L"\\a\u00A5b.txt");
    // The long form of an entry code page 932 cannot write is its short name.
    EXPECT_EQ(dll.Str("GETLONGNAME", DataA() + "\\" + yenDir + "\\inner.txt"), DataA() + "\\" + yenDir + "\\inner.txt");
    EXPECT_EQ(dll.Str("EXISTFILE", DataA() + "\\" + yenFile), DataA() + "\\" + yenFile);
    EXPECT_EQ(dll.Str("GETSHORTNAME", DataA() + "\\" + yenFile), ShortPathOf(DataA()) + "\\" + yenFile);
    EXPECT_EQ(dll.Str("GETLONGNAME", DataA() + "\\／Ａ.txt"), DataA() + "\\／Ａ.txt");
    EXPECT_EQ(ReadBytes(dll.Str("GETLONGNAME", DataA() + "\\" + yenFile)), "yen");
}

// The directory the process starts in, taken when the library is loaded.
TEST(UnwritableStartDirectory, CurrentDirectoryIsShownSoItReachesTheFolder) {
    ASSERT_EQ(GetModuleHandleA("TovelkaDLL.dll"), nullptr) << "the library must be loaded by this case";
    TempTree tree;
    const std::wstring folder = Wide(tree.Path()) + L"\\d\u00A5e";
    CreateDirectoryW(folder.c_str(), nullptr);
    WideFile(folder + L"\\inner.txt", "yen-inner");
    CreateDirectoryW((Wide(tree.Path()) + L"\\d").c_str(), nullptr);
    CreateDirectoryW((Wide(tree.Path()) + L"\\d\\e").c_str(), nullptr);
    WideFile(Wide(tree.Path()) + L"\\d\\e\\inner.txt", "look-alike-inner");
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
    {
        TovelkaDll dll;
        SetCurrentDirectoryW(previous);
        const std::string current = dll.Str("GETCURDIR");
        EXPECT_EQ(current, tree.Path() + "\\" + ShortNameOf(folder));
        EXPECT_EQ(ReadBytes(current + "\\inner.txt"), "yen-inner");
        EXPECT_EQ(ReadBytes(dll.Str("EXISTFILE", "inner.txt")), "yen-inner");
    }
}

}  // namespace
