// The host's command line and its reading of integers.
#include <gtest/gtest.h>

#include "command_line.h"
#include "value.h"

using namespace host;

// Feeds word lists to ParseOptions and narrow texts to ParseInteger, checking the returned flag
// and what was written to the output arguments. The test of accepted lines reuses one Options for
// all its calls, so every parse has to set the mode afresh. The other two tests are tables:
// refused lines are matched by a fragment of the error text, and a number is compared only where
// parsing succeeds.
TEST(CommandLine, SwitchesThenCommand) {
    Options o;
    std::string error;
    ASSERT_TRUE(ParseOptions({L"GETVERSION"}, o, error));
    EXPECT_EQ(o.mode, Options::Mode::Call);
    EXPECT_EQ(o.call, std::vector<std::wstring>({L"GETVERSION"}));
    EXPECT_FALSE(o.raw);
    EXPECT_TRUE(o.dll.empty());

    // The word after --dll is its value, so x.dll is not taken for the command; MIDSTR is the
    // first word left over and starts it.
    ASSERT_TRUE(ParseOptions({L"--raw", L"--dll", L"x.dll", L"MIDSTR", L"--raw", L"-1", L"2"}, o, error));
    EXPECT_EQ(o.mode, Options::Mode::Call);
    EXPECT_TRUE(o.raw);
    EXPECT_EQ(o.dll, L"x.dll");
    // After the command every word is an argument, even one that looks like a switch.
    EXPECT_EQ(o.call, std::vector<std::wstring>({L"MIDSTR", L"--raw", L"-1", L"2"}));

    // In the one-word form the path is whatever follows the equals sign, spaces included.
    ASSERT_TRUE(ParseOptions({L"--dll=C:\\a b\\T.dll", L"run", L"tour.tov"}, o, error));
    EXPECT_EQ(o.mode, Options::Mode::Run);
    EXPECT_EQ(o.dll, L"C:\\a b\\T.dll");
    EXPECT_EQ(o.script, L"tour.tov");

    // The host's "run" is lower case; the export RUN is called like any other.
    ASSERT_TRUE(ParseOptions({L"RUN", L"notepad"}, o, error));
    EXPECT_EQ(o.mode, Options::Mode::Call);

    ASSERT_TRUE(ParseOptions({L"--list"}, o, error));
    EXPECT_EQ(o.mode, Options::Mode::List);
    // Help wins over what follows it: --bogus after -h is no error here, though Misuse shows it
    // refused on its own.
    ASSERT_TRUE(ParseOptions({L"--raw", L"-h", L"--bogus"}, o, error));
    EXPECT_EQ(o.mode, Options::Mode::Help);
}

TEST(CommandLine, Misuse) {
    const struct {
        std::vector<std::wstring> args;
        const char* message;
    } cases[] = {
        {{}, "no command"},
        {{L"--raw"}, "no command"},
        {{L"--dll"}, "--dll needs a path"},
        {{L"--bogus", L"GETVERSION"}, "unknown switch --bogus"},
        {{L"run"}, "exactly one file"},
        {{L"run", L"a.tov", L"b.tov"}, "exactly one file"},
        {{L"--list", L"GETVERSION"}, "--list takes no command"},
    };
    for (const auto& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, o, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// The limits are those of a 64-bit Int. -9223372036854775808 is valid although its digits alone
// exceed the maximum, so the sign counts in the range check; 0x8000000000000000 is refused, not
// wrapped to a negative number.
TEST(CommandLine, IntegersInDecimalAndHex) {
    const struct {
        const char* text;
        bool ok;
        Int value;
    } cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"-42", true, -42},
        {"+7", true, 7},
        {"0x1f", true, 31},
        {"0XFF", true, 255},
        {"-0x10", true, -16},
        {"007", true, 7},
        {"9223372036854775807", true, INTPTR_MAX},
        {"-9223372036854775808", true, INTPTR_MIN},
        {"9223372036854775808", false, 0},
        {"0x8000000000000000", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"0x", false, 0},
        {"12a", false, 0},
        {" 1", false, 0},
        {"1.5", false, 0},
        {"--1", false, 0},
    };
    for (const auto& c : cases) {
        Int v = 0;
        EXPECT_EQ(ParseInteger(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}
