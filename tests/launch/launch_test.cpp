// Program launching: how a command line is split, and real programs started
// through the exports — a probe program reports the command line, working
// directory and show command it received.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/dir_list.h"
#include "files/launch.h"
#include "frame/session_instance.h"
#include "support/file_bytes.h"
#include "support/temp_tree.h"
#include "support/tovelka_dll.h"

namespace {

// The splitter is checked alone against a table, and whole launches are checked by starting a real
// probe executable from ProgramDirectory(). The launching tests share one path: name a report file
// in the command line, check that the launch answers 1, then poll for the probe's report and
// compare its fields. A launch returns before the program has run, so WaitForReport has to come
// before any look at the report. The exports are called through a TovelkaDll built for each test,
// while the last test calls files::Launch directly and has to create and destroy the session
// itself.
std::string ProbePath() { return ProgramDirectory() + "\\launch_probe.exe"; }

// One field per line of the report, in the order the probe writes them. show is a decimal number,
// or -1 when the probe's startup data carried no show command.
struct ProbeReport {
    std::string commandLine;
    std::string directory;
    std::string show;
};

// Waits for the probe's report (the launch does not wait for the program).
bool WaitForReport(const std::string& path, ProbeReport& out) {
    // 200 tries 50 ms apart bound the wait to roughly ten seconds, so a program that never starts
    // fails the test instead of hanging it.
    for (int i = 0; i < 200; ++i) {
        if (Exists(path)) {
            std::string text = ReadBytes(path);
            std::vector<std::string> lines;
            size_t start = 0;
            // Only text ended by a newline counts as a line: "a\nb\nc\n" gives three, "a\nb\nc"
            // gives two.
            for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
                lines.push_back(text.substr(start, nl - start));
            // Any other number of lines is read again on the next try, so out changes only when a
            // full report is there.
            if (lines.size() == 3) {
                out = {lines[0], lines[1], lines[2]};
                return true;
            }
        }
        Sleep(50);
    }
    return false;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    // The size test has to come first: with a tail longer than s the subtraction would wrap around
    // and compare would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Nothing inside is escaped, which is enough for Windows paths because they cannot contain a
// quote.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// ---------------------------------------------------------------- splitting

TEST(LaunchSplit, FileAndParametersAsWritten) {
    // A quoted file loses its outer quotes, while the parameters are the untouched rest of the
    // line after the separators. In "prog,\t-x" the comma and the tab are both skipped, which
    // leaves "-x".
    const struct {
        const char* cmdline;
        const char* file;
        const char* parameters;
        bool hasParameters;
    } cases[] = {
        {"notepad", "notepad", "", false},
        {"\"C:\\Program Files\\app\\app.exe\"", "C:\\Program Files\\app\\app.exe", "", false},
        {"'C:\\a b\\x.exe'", "C:\\a b\\x.exe", "", false},
        {"\"C:\\Program Files\\app\\app.exe\" -x", "C:\\Program Files\\app\\app.exe", "-x", true},
        {"notepad \"C:\\my docs\\a.txt\"", "notepad", "\"C:\\my docs\\a.txt\"", true},
        // Separators and quotes after the first parameter stay exactly as written.
        {"prog  a,, 'b c'  \"d\"e ", "prog", "a,, 'b c'  \"d\"e ", true},
        {"prog,\t-x", "prog", "-x", true},
        // One unterminated quote is one item: the whole text is the file.
        {"\"abc", "\"abc", "", false},
    };
    for (const auto& c : cases) {
        // A fresh command for each row, so that values left by the row before cannot satisfy a
        // check.
        files::LaunchCommand command;
        ASSERT_TRUE(files::SplitLaunchCommand(c.cmdline, command)) << c.cmdline;
        EXPECT_EQ(command.file.str(), c.file) << c.cmdline;
        EXPECT_EQ(command.parameters.str(), c.parameters) << c.cmdline;
        EXPECT_EQ(command.hasParameters, c.hasParameters) << c.cmdline;
    }
}

TEST(LaunchSplit, NothingToStart) {
    files::LaunchCommand command;
    // Empty text and text made of separators alone hold no item, and the split then answers false.
    EXPECT_FALSE(files::SplitLaunchCommand("", command));
    EXPECT_FALSE(files::SplitLaunchCommand(" ,\t ", command));
}

// ---------------------------------------------------------------- exports

TEST(LaunchExports, ParametersReachTheProgramExactlyAsWritten) {
    TempTree tree;
    TovelkaDll dll;
    const std::string report = tree / "report.txt";
    // The report path comes first because the probe writes to its first argument. The rest mixes
    // quotes, doubled blanks, a comma and an empty item, which any trimming or new quoting on the
    // way would alter.
    const std::string parameters = Quoted(report) + " \"my docs\\a b.txt\"  'x y',z \"\"";
    ASSERT_EQ(dll.Int("RUN", Quoted(ProbePath()) + " " + parameters), 1);
    ProbeReport got;
    ASSERT_TRUE(WaitForReport(report, got));
    // Only the end is compared, because the program's own name stands in front; the next check
    // asks just that the full path occurs somewhere.
    EXPECT_TRUE(EndsWith(got.commandLine, " " + parameters)) << got.commandLine;
    EXPECT_EQ(got.commandLine.find(ProbePath()) != std::string::npos, true) << got.commandLine;
}

TEST(LaunchExports, ShowCommandOfEachExport) {
    TempTree tree;
    TovelkaDll dll;
    const struct {
        const char* exportName;
        int show;
    } cases[] = {{"RUN", SW_SHOW}, {"ICONRUN", SW_SHOWMINNOACTIVE}, {"MAXRUN", SW_SHOWMAXIMIZED}, {"HIDERUN", SW_HIDE}};
    for (const auto& c : cases) {
        // One report file per export, so the wait cannot pick up the report left by the row
        // before.
        const std::string report = tree / (std::string(c.exportName) + ".txt");
        ASSERT_EQ(dll.Int(c.exportName, ProbePath() + " " + Quoted(report)), 1) << c.exportName;
        ProbeReport got;
        ASSERT_TRUE(WaitForReport(report, got)) << c.exportName;
        EXPECT_EQ(got.show, std::to_string(c.show)) << c.exportName;
    }
}

TEST(LaunchExports, QuotedProgramPathWithBlanksAndNoParameters) {
    TempTree tree;
    const std::string folder = tree / "with blank";
    MakeDirectory(folder);
    const std::string program = folder + "\\launch_probe.exe";
    // The copy gives the program a path with a blank in it. Started without arguments it reports
    // beside itself, so a report in this folder also shows that the copy was the one started.
    ASSERT_TRUE(CopyFileA(ProbePath().c_str(), program.c_str(), FALSE));
    TovelkaDll dll;
    ASSERT_EQ(dll.Int("RUN", Quoted(program)), 1);
    ProbeReport got;
    ASSERT_TRUE(WaitForReport(folder + "\\probe_report.txt", got));
    EXPECT_NE(got.commandLine.find(program), std::string::npos) << got.commandLine;
}

TEST(LaunchExports, DocumentOpensWithItsAssociatedProgram) {
    TempTree tree;
    // An association of our own, removed again below.
    const std::string ext = ".tovprobe" + std::to_string(GetCurrentProcessId());
    // The process id in both names keeps test processes running at the same time from sharing an
    // association.
    const std::string progId = "TovProbeDoc" + std::to_string(GetCurrentProcessId());
    // The shell puts the document's path in place of %1, so the probe's first argument is the
    // document's name with ".report" added, the file awaited below.
    const std::string command = Quoted(ProbePath()) + " \"%1.report\"";
    RegSetValueA(HKEY_CLASSES_ROOT, ext.c_str(), REG_SZ, progId.c_str(), 0);
    RegSetValueA(HKEY_CLASSES_ROOT, (progId + "\\shell\\open\\command").c_str(), REG_SZ, command.c_str(), 0);

    const std::string document = tree / ("report" + ext);
    WriteBytes(document, "document");
    TovelkaDll dll;
    // EXPECT rather than ASSERT from here to the end of the test: a fatal failure would return
    // before the registry keys are deleted.
    EXPECT_EQ(dll.Int("RUN", document), 1);
    ProbeReport got;
    EXPECT_TRUE(WaitForReport(document + ".report", got));

    RegDeleteTreeA(HKEY_CLASSES_ROOT, ext.c_str());
    RegDeleteTreeA(HKEY_CLASSES_ROOT, progId.c_str());
}

TEST(LaunchExports, WorkingDirectoryIsTheLibrarysCurrentDirectory) {
    TempTree tree;
    TovelkaDll dll;
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    ASSERT_EQ(dll.Int("SETCURDIR", tree.Path()), 1);
    SetCurrentDirectoryA(previous);  // the process's own directory does not count
    // The probe resolves the relative name against its own working directory, so the report turns
    // up in the tree only if the launch handed that directory on.
    ASSERT_EQ(dll.Int("HIDERUN", ProbePath() + " report.txt"), 1);
    ProbeReport got;
    ASSERT_TRUE(WaitForReport(tree / "report.txt", got));
    // Compared without regard to case, as Windows paths that differ only in case name the same
    // folder.
    EXPECT_EQ(lstrcmpiA(got.directory.c_str(), tree.Path().c_str()), 0) << got.directory;
}

TEST(LaunchExports, FailuresAnswerZero) {
    TovelkaDll dll;
    EXPECT_EQ(dll.Int("RUN", ""), 0);
    EXPECT_EQ(dll.Int("RUN", nullptr), 0);
    EXPECT_EQ(dll.Int("HIDERUN", " , "), 0);
    EXPECT_EQ(dll.Int("RUN", "C:\\no such folder\\no_such_program.exe"), 0);
    EXPECT_NE(GetLastError(), 0u);
    EXPECT_EQ(dll.Int("HIDERUN", "no_such_program_anywhere.exe -x"), 0);
    // Names no file system or address holds are refused before the shell sees them.
    EXPECT_EQ(dll.Int("HIDERUN", std::string(1 << 20, 'a')), 0);
    EXPECT_EQ(dll.Int("HIDERUN", "C:\\" + std::string(2000, 'p') + ".exe -x"), 0);
    EXPECT_EQ(dll.Int("HIDERUN", "http://example.invalid/" + std::string(3000, 'q')), 0);
}

// The working directory follows the library's own directory list, not the
// process's: changed here through the list itself.
TEST(LaunchSession, WorkingDirectoryFollowsAChangedDirectory) {
    TempTree tree;
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    ASSERT_TRUE(CreateSession(GetModuleHandle(nullptr)));
    ASSERT_TRUE(Session().dirlist->ChangeDirectory(tree.Path().c_str()).has_value());
    // Launch takes the directory list as an argument, so the session that owns it has to stay
    // alive until this call returns.
    EXPECT_EQ(files::Launch(*Session().dirlist, (ProbePath() + " " + Quoted(tree / "r.txt")).c_str(), SW_HIDE), 1);
    EXPECT_EQ(GetLastError(), 0u);
    DestroySession();
    SetCurrentDirectoryA(previous);  // the list moved the process along; the folder must be removable
    ProbeReport got;
    ASSERT_TRUE(WaitForReport(tree / "r.txt", got));
    EXPECT_EQ(lstrcmpiA(got.directory.c_str(), tree.Path().c_str()), 0) << got.directory;
}
