// Linked folders inside trees: a removal takes the link, never what it points
// to, and a copy does not walk a link that leads back up its own tree.  Wine
// cannot make links itself, so the test asks the host system's ln.
#include <algorithm>
#include <string>
#include <vector>

#include "file_op_fixture.h"

namespace {

using UnixName = char* (*)(const wchar_t*);

std::string UnixPathOf(const std::string& path) {
    auto convert = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!convert) return "";
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    char* unix = convert(wide);
    if (!unix) return "";
    std::string result = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

// Starts a program of the host system; each argument is quoted.  Wine does
// not let the caller wait for such a program: callers watch for its effect.
bool RunUnix(const std::string& program, const std::vector<std::string>& arguments) {
    std::string command = program;
    for (const std::string& argument : arguments) command += " \"" + argument + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string image = "Z:" + program;
    std::replace(image.begin(), image.end(), '/', '\\');
    if (!CreateProcessA(image.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// A symbolic link at link to the folder target; false when none can be made.
bool MakeLink(const std::string& target, const std::string& link) {
    const std::string from = UnixPathOf(target), to = UnixPathOf(link);
    // -fn replaces a link that an interrupted earlier run may have left.
    if (from.empty() || to.empty() || !Exists("Z:\\bin\\ln") || !RunUnix("/bin/ln", {"-sfn", from, to})) return false;
    // A folder search reports the link as such once ln has made it.
    for (int i = 0; i < 200; ++i) {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA(link.c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            FindClose(search);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return true;
        }
        Sleep(25);
    }
    return false;
}

}  // namespace

// Wine removes no link itself: the test's links go the way they came.
class LinkedFolderTest : public FileOpTest {
protected:
    bool Link(const std::string& target, const std::string& link) {
        links.push_back(link);
        return MakeLink(P(target), P(link));
    }
    void TearDown() override {
        for (const std::string& link : links) {
            RunUnix("/bin/rm", {"-f", UnixPathOf(P(link))});
            for (int i = 0; i < 200 && Exists(P(link)); ++i) Sleep(25);
        }
    }
    std::vector<std::string> links;
};

TEST_F(LinkedFolderTest, RemovingATreeLeavesWhatALinkPointsTo) {
    Dir("outside");
    File("outside\\keep.txt", "keep");
    Dir("t");
    File("t\\a.txt", "a");
    if (!Link("outside", "t\\link")) GTEST_SKIP() << "no symbolic links here";
    dll.Int("REMOVE", "-rn " + P("t"));
    EXPECT_EQ(Read("outside\\keep.txt"), "keep");
    EXPECT_FALSE(Exists(P("t\\a.txt")));
    // Nothing below the link was visited, only the link itself.
    for (const std::string& line : ResultLines()) EXPECT_EQ(line.find(P("t\\link") + "\\"), std::string::npos) << line;
}

TEST_F(LinkedFolderTest, ACopyDoesNotWalkALinkBackUpItsTree) {
    Dir("t");
    Dir("t\\sub");
    File("t\\sub\\a.txt", "a");
    if (!Link("t", "t\\sub\\up")) GTEST_SKIP() << "no symbolic links here";
    EXPECT_EQ(dll.Int("COPY", "-rn " + P("t"), P("copy")), 1);
    EXPECT_EQ(Read("copy\\sub\\a.txt"), "a");
    EXPECT_FALSE(Exists(P("copy\\sub\\up\\sub")));
    bool reported = false;
    for (const std::string& line : ResultLines()) reported |= line == "1|" + P("t\\sub\\up") + "|" + P("copy\\sub\\up");
    EXPECT_TRUE(reported);
}
