// The macro language end to end inside one process: parsing, evaluation and
// export calls through real entry points of this test program.
#include <gtest/gtest.h>

#include <map>
#include <vector>
#include <string>

#include "expect_script_error.h"
#include "export_caller.h"
#include "interpreter.h"
#include "lexer.h"
#include "parser.h"

using namespace host;

namespace {

// Entry points with the library's calling pattern.
intptr_t TestAdd(intptr_t a, intptr_t b) { return a + b; }
// Counts bytes up to the terminator, so a script's 日本語 gives 6, its size in code page 932.
intptr_t TestLength(const char* s) { return static_cast<intptr_t>(std::string(s).size()); }
// One shared result buffer, as in the library: callers must copy at once.
std::string joined;
// The returned pointer is good only until the next call, which overwrites the buffer. The script
// "a = JOIN(...)", "b = JOIN(...)", "print a, b" prints xypq only if the first result was copied
// before the second call.
const char* TestJoin(const char* a, const char* b) {
    joined = std::string(a) + b;
    return joined.c_str();
}
// A null result must reach the script as empty text: "[" + NULLTEXT() + "]" prints [].
const char* TestNull() { return nullptr; }
// Shared by all scripts of this program; RunScript sets it back to 0 so that each script it runs
// sees the notes from the start.
int noteCalls = 0;
// Gives "0", "5", "1" in turn, so a loop that breaks on "1" makes exactly three calls and writes
// 051.
const char* TestNote() {
    static const char* const kNotes[] = {"0", "5", "1"};
    return kNotes[noteCalls++ % 3];
}
// Weighs each slot by its position so that a lost or swapped slot shows.
intptr_t TestWeighted(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6, intptr_t a7,
                      intptr_t a8, intptr_t a9, intptr_t a10, intptr_t a11, intptr_t a12, intptr_t a13, intptr_t a14,
                      intptr_t a15, intptr_t a16) {
    // With the arguments 1 to 16 this is the sum of their squares, 1496. Swapping the first two
    // would give 1*2 + 2*1 = 4 in place of 5, and so 1495.
    return a1 * 1 + a2 * 2 + a3 * 3 + a4 * 4 + a5 * 5 + a6 * 6 + a7 * 7 + a8 * 8 + a9 * 9 + a10 * 10 + a11 * 11 +
           a12 * 12 + a13 * 13 + a14 * 14 + a15 * 15 + a16 * 16;
}

const ExportTable& TestTable() {
    static const ExportTable table({
        {"ADD", 'I', "II"},
        {"LENGTH", 'I', "S"},
        {"JOIN", 'S', "SS"},
        {"NULLTEXT", 'S', ""},
        {"NOTE", 'S', ""},
        {"WEIGHTED", 'I', "IIIIIIIIIIIIIIII"},
        {"ABSENT", 'I', ""},
    });
    return table;
}

// Takes the library's place as the source of addresses, so that calls go through the real
// ExportInvoker to functions of this program.
class TestEntryPoints : public ExportSource {
public:
    void* Address(const std::string& name) override {
        // The casts drop the function types, so nothing but the table entry says how to call an
        // address. A function's parameters and result must therefore agree with its entry in
        // TestTable.
        static const std::map<std::string, void*> kProcs = {
            {"ADD", reinterpret_cast<void*>(&TestAdd)},   {"LENGTH", reinterpret_cast<void*>(&TestLength)},
            {"JOIN", reinterpret_cast<void*>(&TestJoin)}, {"NULLTEXT", reinterpret_cast<void*>(&TestNull)},
            {"NOTE", reinterpret_cast<void*>(&TestNote)}, {"WEIGHTED", reinterpret_cast<void*>(&TestWeighted)},
        };
        auto it = kProcs.find(name);
        return it == kProcs.end() ? nullptr : it->second;
    }
};

// Gathers everything a script writes in one string, which stays readable after the run has ended
// or failed.
class StringOutput : public Output {
public:
    void Write(std::string_view cp932) override { text.append(cp932); }
    std::string text;
};

// What a script wrote and its exit code; the code stays 0 when the run stops with a ScriptError.
struct RunResult {
    std::string output;
    int code;
};

// Scripts are UTF-8, as files are by default; output is code page 932.
RunResult RunScript(const std::string& script) {
    // Parsing stands outside the try block: a syntax error leaves this function as an exception,
    // and only errors of the run are turned into a test failure with line and script.
    Program program = Parse(Tokenize(script, SourceEncoding::Utf8), TestTable());
    // The invoker works with this source and the interpreter with the invoker, so they are created
    // in that order and live until the run is over.
    TestEntryPoints source;
    ExportInvoker invoker(source);
    StringOutput out;
    noteCalls = 0;
    int code = 0;
    try {
        code = Interpreter(invoker, out).Run(program);
    } catch (const ScriptError& e) {
        // The failure is recorded but the function goes on, so the caller still compares whatever
        // was written before the error.
        ADD_FAILURE() << "line " << e.line() << ": " << e.what() << "\n" << script;
    }
    return {out.text, code};
}

}  // namespace

// Values worth tracing: division truncates toward zero, so -7 / 2 is -3 and -7 % 3 is -1. Plus
// works from left to right, so "a" + 1 + 2 is a12 but 1 + 2 + "a" is 3a. Integers wrap at the top
// of their range. The loop from 10 to 1 by -4 leaves i at 2, the last value that ran, not at -2.
// In the case with 10 / x, x is 0, so "and" must not evaluate its right side.
TEST(Interpreter, ProgramsPrintWhatTheyShould) {
    const struct {
        const char* script;
        const char* output;
    } cases[] = {
        {"print 1 + 2 * 3, \" \", (1 + 2) * 3", "7 9\n"},
        {"print 7 / 2, \" \", -7 / 2, \" \", 7 % 3, \" \", -7 % 3", "3 -3 1 -1\n"},
        {"print \"a\" + 1 + 2, \" \", 1 + 2 + \"a\"", "a12 3a\n"},
        {"print \"abc\" < \"abd\", 2 >= 3, \"a\" == \"a\", 1 != 1, \"\\x82\" > \"a\"", "10101\n"},
        {"print not 0, 1 and 0, 0 or 2, not (1 == 1)", "1010\n"},
        {"print 9223372036854775807 + 1", "-9223372036854775808\n"},
        {"print -0x10 * 2, \" \", - -3", "-32 3\n"},
        {"x = 0\nif x != 0 and 10 / x > 1\n  print \"no\"\nelse\n  print \"safe\"\nend", "safe\n"},
        {"for i = 1 to 3\n  if i == 1\n    write \"one \"\n  else if i == 2\n    write \"two \"\n"
         "  else\n    write \"many\"\n  end\nend\nprint",
         "one two many\n"},
        {"i = 0\ns = 0\nwhile i < 10\n  i = i + 1\n  if i % 2 == 0 continue\n  s = s + i\nend\nprint s", "25\n"},
        {"for i = 10 to 1 step -4\n  write i, \" \"\nend\nprint \"/\", i", "10 6 2 /2\n"},
        {"for i = 3 to 1\n  print i\nend\nprint \"done\"", "done\n"},
        {"loop\n  n = NOTE()\n  write n\n  if n == \"1\" break\nend\nprint", "051\n"},
        {"# comment only\n\n   \t\nif 1 print \"yes\"  # trailing comment\nprint\n", "yes\n\n"},
        {"x = 1\nx = \"now text\"\nprint x", "now text\n"},
        {"print ADD(2, -3), JOIN(\"x\", \"y\"), ADD(ADD(1, 2), LENGTH(JOIN(\"ab\", \"c\")))", "-1xy6\n"},
        {"a = JOIN(\"x\", \"y\")\nb = JOIN(\"p\", \"q\")\nprint a, b", "xypq\n"},
        {"print \"[\" + NULLTEXT() + \"]\"", "[]\n"},
        {"print WEIGHTED(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16)", "1496\n"},
        {u8"print int(\" 42 \") + 1, \",\", str(5) + str(6), \",\", len(\"日本語\"), \",\", int(\"-0x1f\")",
         "43,56,6,-31\n"},
        {u8"s = \"日本\" + \"語\"\nprint s, LENGTH(s)", "日本語6\n"},
        // The workbench's words stay free as variables; expect passes quietly.
        {"type = 1\nclick = type + 1\nprint type, click", "12\n"},
        {"expect ADD(1, 1), 2\nexpect \"a\" < \"b\"\nprint \"on\"", "on\n"},
    };
    // Each script gets its own interpreter, so no variable carries over from one case to the next.
    for (const auto& c : cases) EXPECT_EQ(RunScript(c.script).output, c.output) << c.script;
}

TEST(Interpreter, ExitEndsEveryLoopWithItsCode) {
    // The first pass of the inner loop has i = 1, so exit 40 + i ends both loops with 41; the
    // outer loop has no other way out.
    RunResult r = RunScript("print \"before\"\nloop\n  for i = 1 to 3\n    exit 40 + i\n  end\nend\nprint \"never\"");
    EXPECT_EQ(r.output, "before\n");
    EXPECT_EQ(r.code, 41);
    // Running off the end and an exit without a value both give 0.
    EXPECT_EQ(RunScript("print 1").code, 0);
    EXPECT_EQ(RunScript("exit").code, 0);
}

TEST(Interpreter, ErrorsNameLineAndProblem) {
    const struct {
        const char* script;
        int line;
        const char* message;
    } cases[] = {
        // resolved before running
        {"\nNOPE()", 2, "unknown export NOPE"},
        {"x = add(1, 2)", 1, "export names are upper case: ADD"},
        {"print ADD(1)", 1, "ADD takes 2 arguments, not 1"},
        {"int(1, 2)", 1, "int takes 1 argument, not 2"},
        // syntax
        {"break", 1, "'break' outside a loop"},
        {"loop\n  break\nend\ncontinue", 4, "outside a loop"},
        {"x = 1\nend", 2, "without an open"},
        {"else", 1, "without an open"},
        {"if 1\n  print 1\n", 3, "missing 'end' of the 'if' on line 1"},
        {"if 1\nelse\nelse\nend", 3, "after the final 'else'"},
        {"x =", 1, "expected a value, found end of line"},
        {"x = 1 2", 1, "expected end of line"},
        {"x == 1", 1, "expected a statement"},
        {"print ADD(1, 2", 1, "expected ')'"},
        {"print 1 < 2 < 3", 1, "do not chain"},
        {"end = 1", 1, "keyword"},
        {"if = 1", 1, "keyword"},
        {"for 1 = 1 to 2\nend", 1, "variable name"},
        {"if 1 while 1", 1, "'while' cannot stand here"},
        // running
        {"print y", 1, "variable y has no value"},
        {"x = ADD(\"1\", 2)", 1, "argument 1 of ADD must be an integer, not text: ADD(integer, integer) -> integer"},
        {"\nx = JOIN(\"a\", 1)", 2, "argument 2 of JOIN must be text, not an integer"},
        {"ABSENT()", 1, "export ABSENT is not in the library"},
        {"if \"1\"\nend", 1, "condition must be an integer"},
        {"while NOTE()\nend", 1, "condition must be an integer"},
        {"print 1 / 0", 1, "division by zero"},
        {"print 1 % 0", 1, "division by zero"},
        {"print \"a\" - 1", 1, "'-' needs integers, not text and an integer"},
        {"print -\"a\"", 1, "operand of '-' must be an integer"},
        {"print 1 == \"1\"", 1, "compares an integer with text"},
        {"print int(\"12x\")", 1, "int(): \"12x\" is not a number"},
        {"print len(5)", 1, "len() needs text"},
        {"for i = 1 to 5 step 0\nend", 1, "step of 'for' is 0"},
        {"for i = \"1\" to 5\nend", 1, "start of 'for' must be an integer"},
        {"exit \"a\"", 1, "exit code must be an integer"},
        {"exit 0x100000000", 1, "exit code out of range"},
        {"\nexpect 1, 2", 2, "expect failed: \"1\", wanted \"2\""},
        {"expect 1 == 2", 1, "expect failed: the condition is false"},
        {"expect", 1, "'expect' takes a value and the value it must equal, or a condition"},
        {"type \"a\"", 1, "'type' takes a control name and a text"},
        {"pick \"a\", \"b\", \"c\"", 1, "'pick' takes a control name and an item's text"},
        {"press \"Return\"", 1, "'press' acts on a shown dialog: run the macro with tovhost test"},
    };
    for (const auto& c : cases) {
        // Parsing and running both happen inside the action, so a case passes at whichever stage
        // its error arises.
        ExpectScriptError(
            [&] {
                // Built anew for each case, so that a script which stops halfway leaves nothing to
                // the next.
                TestEntryPoints source;
                ExportInvoker invoker(source);
                StringOutput out;
                Interpreter(invoker, out).Run(Parse(Tokenize(c.script, SourceEncoding::Utf8), TestTable()));
            },
            c.line, c.message, c.script);
    }
}

TEST(Interpreter, SyntaxErrorStopsBeforeAnythingRuns) {
    TestEntryPoints source;
    ExportInvoker invoker(source);
    // Declared outside the macro's block so that it can still be read after the exception.
    StringOutput out;
    EXPECT_THROW(
        {
            Program p = Parse(Tokenize("print \"ran\"\nJOIN(\"a\")\n", SourceEncoding::Utf8), TestTable());
            Interpreter(invoker, out).Run(p);
        },
        ScriptError);
    EXPECT_EQ(out.text, "");
}

TEST(Interpreter, HostileNestingIsAnErrorNotACrash) {
    auto repeat = [](const char* piece, int times) {
        std::string s;
        for (int i = 0; i < times; ++i) s += piece;
        return s;
    };
    const struct {
        std::string script;
        int line;
        const char* message;
    } cases[] = {
        {"x = " + repeat("(", 5000) + "1" + repeat(")", 5000), 1, "nesting deeper than 64"},
        {"x = " + repeat("not ", 5000) + "1", 1, "nesting deeper than 64"},
        {"x = " + repeat("-", 5000) + "1", 1, "nesting deeper than 64"},
        {"x = 1" + repeat(" + 1", 100000), 1, "expression longer than 1000"},
        {repeat("if 1\n", 5000), 64, "nesting deeper than 64"},
    };
    // Only the parser runs here, and the case is labelled with its first 40 characters, since the
    // scripts are thousands of characters long.
    for (const auto& c : cases)
        ExpectScriptError([&] { Parse(Tokenize(c.script, SourceEncoding::Utf8), TestTable()); }, c.line, c.message,
                          c.script.substr(0, 40));
    // Within the bounds all is well.
    EXPECT_EQ(RunScript("print " + std::string(50, '(') + "7" + std::string(50, ')')).output, "7\n");
}

TEST(Interpreter, VariablesAreVisibleAfterTheRun) {
    TestEntryPoints source;
    ExportInvoker invoker(source);
    StringOutput out;
    // Kept as a named object, unlike in RunScript, because its variables are asked for after Run
    // has returned.
    Interpreter interpreter(invoker, out);
    // The parsed program is a temporary that is gone after this statement, so the values read
    // below must be held by the interpreter itself.
    interpreter.Run(Parse(Tokenize("n = ADD(40, 2)\nt = JOIN(\"a\", \"b\")", SourceEncoding::Utf8), TestTable()));
    // An assertion that ends the test, because the next lines follow the pointer.
    ASSERT_NE(interpreter.Find("n"), nullptr);
    EXPECT_TRUE(interpreter.Find("n")->IsInt());
    EXPECT_EQ(interpreter.Find("n")->AsInt(), 42);
    ASSERT_NE(interpreter.Find("t"), nullptr);
    EXPECT_EQ(interpreter.Find("t")->AsText(), "ab");
    // A name that was never assigned gives a null pointer, not an error as it would inside a
    // script.
    EXPECT_EQ(interpreter.Find("missing"), nullptr);
}
