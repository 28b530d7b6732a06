// tovhost.exe as a user runs it: a child process with its output in files,
// calling the real library.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/tovelka_dll.h"
#include "text_codec.h"

#include "host_run.h"

// Starts tovhost.exe through Host with a command or a script file and checks its exit code,
// standard output and standard error. Exit code 0 means success, 1 a call or script that failed
// and 2 an unusable command line, unless the script picks its own with exit. Scripts and captured
// output live in the fixture's folder, and text is UTF-8 on the outside and code page 932 inside
// unless --raw is given. Tests that need particular string exports skip themselves when the
// library lacks them.
TEST_F(HostTest, CommandLineCallPrintsTheResult) {
    const struct {
        std::vector<std::wstring> args;
        const char* out;
    } cases[] = {
        {{L"GETVERSION"}, "3.22(x64)\n"},
        {{L"GETLIBVERSION"}, "3.20\n"},
        {{L"--dll", host::Utf8ToWide(ProgramDirectory()) + L"\\TovelkaDLL.dll", L"GETLIBVERSION"}, "3.20\n"},
    };
    for (const auto& c : cases) {
        HostRun r = Host(c.args);
        EXPECT_EQ(r.code, 0u);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(HostTest, ScriptCallsTheVersionExports) {
    // One result goes through a variable and the other straight into print, so both ways of using
    // an export's value are covered.
    HostRun r = Host({L"run", Script("# versions\nv = GETVERSION()\nprint \"v=\", v\nprint GETLIBVERSION()\n")});
    EXPECT_EQ(r.code, 0u) << r.err;
    EXPECT_EQ(r.out, "v=3.22(x64)\n3.20\n");
}

TEST_F(HostTest, Utf8ScriptTextsAreCp932InsideAndUtf8Outside) {
    // len counts the code page 932 bytes: 6, where UTF-8 would take 9.
    HostRun r = Host({L"run", Script(u8"s = \"日本語\"\nprint s, \" \", len(s)\n")});
    EXPECT_EQ(r.code, 0u) << r.err;
    // The output was converted back on its way out, so it is compared with a u8 literal; a plain
    // literal would hold code page 932 bytes.
    EXPECT_EQ(r.out, u8"日本語 6\n");
}

TEST_F(HostTest, RawModePassesCp932BytesBothWays) {
    // Plain literals of this file are code page 932; 0x95 0x5C has a backslash as trail byte.
    HostRun r = Host({L"--raw", L"run", Script("s = \"表示\"\nprint s, \" \", len(s)\n")});
    EXPECT_EQ(r.code, 0u) << r.err;
    // Two double-byte characters make the length 4, and the printed bytes are the script's own
    // since nothing is converted.
    EXPECT_EQ(r.out, "表示 4\n");
}

// Names the assertion macros must not quote: code page 932 lacks their characters.
const wchar_t kUnicodeScriptName[] = L"script_\uD55C\u00E9.tov";
const char kUnicodeScriptNameUtf8[] = u8"script_\uD55C\u00E9.tov:2: variable x has no value\n";

TEST_F(HostTest, CommandLineIsReadAsUnicode) {
    // The ANSI command line would have turned these characters into '?'.
    HostRun r = Host({L"run", Script("print \"found\"\nprint x\n", kUnicodeScriptName)});
    EXPECT_EQ(r.code, 1u);
    EXPECT_EQ(r.out, "found\n");
    // The message starts with the path of the temporary folder, which differs between machines and
    // runs, so only its end is compared.
    const std::string tail = kUnicodeScriptNameUtf8;
    // Without this check a short message would make the subtraction below wrap around and substr
    // throw.
    ASSERT_GE(r.err.size(), tail.size()) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - tail.size()), tail);
}

TEST_F(HostTest, ExitGivesTheExitCode) {
    // Output written before exit must still arrive, and the last print must not run.
    HostRun r = Host({L"run", Script("print \"bye\"\nexit 7\nprint \"never\"\n")});
    EXPECT_EQ(r.code, 7u);
    EXPECT_EQ(r.out, "bye\n");
}

TEST_F(HostTest, ScriptErrorsNameFileAndLine) {
    const struct {
        const char* script;
        const char* where;  // ":line: message"
        const char* out;    // what ran before the error
    } cases[] = {
        {"print GETLIBVERSION()\nNOSUCHEXPORT()\n", ":2: unknown export NOSUCHEXPORT", ""},
        {"x = 1\n\nprint GETVERSION(x)\n", ":3: GETVERSION takes 0 arguments, not 1", ""},
        {"print \"a\"\nif x ==\n", ":2: expected a value", ""},
        {"print \"a\"\nprint nothing\n", ":2: variable nothing has no value", "a\n"},
        {"loop\n  print GETLIBVERSION()\n  break\n", ":4: missing 'end' of the 'loop' on line 1", ""},
    };
    for (const auto& c : cases) {
        std::wstring path = Script(c.script);
        HostRun r = Host({L"run", path});
        EXPECT_EQ(r.code, 1u) << c.script;
        EXPECT_EQ(r.out, c.out) << c.script;
        // The full path stands directly before the line number, as in "tovhost: <path>:2: unknown
        // export NOSUCHEXPORT". Only this beginning is compared, so a message may go on after it.
        std::string expected = "tovhost: " + host::WideToUtf8(path) + c.where;
        EXPECT_EQ(r.err.substr(0, expected.size()), expected) << r.err;
        EXPECT_EQ(r.err.back(), '\n');
    }
}

TEST_F(HostTest, ExportMissingFromTheLoadedLibrary) {
    // A library without our exports: the call is known, the address is not.
    HostRun r = Host({L"--dll", L"kernel32.dll", L"run", Script("print \"a\"\nprint GETVERSION()\n")});
    EXPECT_EQ(r.code, 1u);
    // The "a" shows that the address is looked up when the call runs, not when the script is
    // parsed.
    EXPECT_EQ(r.out, "a\n");
    EXPECT_NE(r.err.find(":2: export GETVERSION is not in the library"), std::string::npos) << r.err;
}

TEST_F(HostTest, CommandLineFailures) {
    // Requests that were understood but could not be carried out end with 1; command lines that
    // could not be understood end with 2.
    const struct {
        std::vector<std::wstring> args;
        DWORD code;
        const char* message;
    } cases[] = {
        {{L"NOSUCHEXPORT"}, 1, "unknown export NOSUCHEXPORT"},
        {{L"GETVERSION", L"1"}, 1, "GETVERSION takes 0 arguments, not 1"},
        {{L"--dll", L"no_such_library.dll", L"GETVERSION"}, 1, "cannot load no_such_library.dll"},
        {{L"run", L"no_such_script.tov"}, 1, "cannot read no_such_script.tov"},
        {{L"--bogus"}, 2, "unknown switch --bogus"},
        {{}, 2, "no command given"},
    };
    for (const auto& c : cases) {
        HostRun r = Host(c.args);
        EXPECT_EQ(r.code, c.code) << c.message;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(HostTest, StringExportFromTheCommandLine) {
    // The macro returns from the test body, so it has to stand here and before any call of the
    // export.
    SKIP_WITHOUT("STRLEN");
    // The wide command line reaches the export as code page 932: 6 bytes.
    const struct {
        const wchar_t* text;
        const char* out;
    } cases[] = {{L"abc", "3\n"}, {L"日本語", "6\n"}, {L"", "0\n"}};
    for (const auto& c : cases) {
        HostRun r = Host({L"STRLEN", c.text});
        EXPECT_EQ(r.code, 0u) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

TEST_F(HostTest, JapaneseRoundTripThroughAnExport) {
    SKIP_WITHOUT("LEFTSTR2");
    // The count is in characters, not bytes: 3 yields three double-byte characters, which are 6
    // bytes inside.
    HostRun r = Host({L"run", Script(u8"print LEFTSTR2(\"日本語テキスト\", 3)\n")});
    EXPECT_EQ(r.code, 0u) << r.err;
    EXPECT_EQ(r.out, u8"日本語\n");
    // The same export from the command line; the first character's trail byte is a backslash in
    // code page 932 and must not be taken for one.
    r = Host({L"LEFTSTR2", L"表示する", L"2"});
    EXPECT_EQ(r.code, 0u) << r.err;
    EXPECT_EQ(r.out, u8"表示\n");
}

TEST_F(HostTest, ArgumentKindsAreChecked) {
    SKIP_WITHOUT("LEFTSTR2");
    HostRun r = Host({L"run", Script("s = LEFTSTR2(\"abc\", 1)\nprint LEFTSTR2(2, \"abc\")\n")});
    EXPECT_EQ(r.code, 1u);
    EXPECT_NE(r.err.find(":2: argument 1 of LEFTSTR2 must be text, not an integer"), std::string::npos) << r.err;
    // Words of a command line carry no kind of their own; the export's parameter decides that
    // "two" has to be read as an integer, and the message quotes the word.
    r = Host({L"LEFTSTR2", L"abc", L"two"});
    EXPECT_EQ(r.code, 1u);
    EXPECT_NE(r.err.find("argument 2 of LEFTSTR2 must be an integer, not two"), std::string::npos) << r.err;
}
