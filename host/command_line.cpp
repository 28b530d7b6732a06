/*
 * Sorts the argument words into one Options value in a single pass from left to right: the leading
 * switches are consumed first, then the next word selects the command and the rest become its
 * operands. The index i carries the position from the switch loop into the command branches. On
 * failure the function returns false with the message in error, and out may then be partly filled,
 * so it has meaning only after true.
 */
#include "command_line.h"

#include "text_codec.h"
#include "value.h"

namespace host {

const char kUsage[] =
    "usage: tovhost [--dll PATH] [--raw] NAME [ARG...]   call one export and print its result\n"
    "       tovhost [--dll PATH] [--raw] run FILE        run a macro file\n"
    "       tovhost [--dll PATH] --list                  list the exports the host knows\n"
    "       tovhost [--dll PATH] layout FILE [--json]    lay a dialog file out unshown, print and check it\n"
    "       tovhost [--dll PATH] preview FILE [--shot PNG] [--timeout S]\n"
    "                                                    show a dialog file, print its notifications and,\n"
    "                                                    when it ends, its controls; --shot saves a picture\n"
    "       tovhost [--dll PATH] [--raw] test FILE...    run macros that act on their dialog as a user\n"
    "                                                    would; prints N passed, N failed\n"
    "       tovhost --help\n"
    "  --dll PATH  the library to load (default: TovelkaDLL.dll beside tovhost.exe)\n"
    "  --raw       texts are code page 932 bytes, not UTF-8, in scripts and output\n";

bool ParseOptions(const std::vector<std::wstring>& args, Options& out, std::string& error) {
    // Clears whatever an earlier parse left in out; error is not cleared on success.
    out = Options();
    size_t i = 0;
    // --list is only noted here and acted on after the loop, so a --dll that follows it still
    // counts.
    bool list = false;
    // Switches end at the first word that is not one: the command.
    for (; i < args.size() && args[i].rfind(L"-", 0) == 0; ++i) {
        const std::wstring& a = args[i];
        if (a == L"--help" || a == L"-h") {
            // Help returns at once, so words after it are not checked, while a bad switch before
            // it still fails.
            out.mode = Options::Mode::Help;
            return true;
        } else if (a == L"--raw") {
            out.raw = true;
        } else if (a == L"--list") {
            list = true;
        } else if (a == L"--dll") {
            // Steps on to the path, and the loop's own increment then passes it. The path may
            // itself begin with a dash: "--dll --raw" takes "--raw" as the library.
            if (++i == args.size()) {
                error = "--dll needs a path";
                return false;
            }
            out.dll = args[i];
        } else if (a.rfind(L"--dll=", 0) == 0) {
            // Skips the six characters of "--dll=". With nothing after them the path is empty,
            // which selects the default library.
            out.dll = a.substr(6);
        } else {
            error = "unknown switch " + WideToUtf8(a);
            return false;
        }
    }
    if (list) {
        if (i != args.size()) {
            error = "--list takes no command";
            return false;
        }
        out.mode = Options::Mode::List;
        return true;
    }
    if (i == args.size()) {
        error = "no command given";
        return false;
    }
    // "run" is the host's command; the export RUN is upper case.
    if (args[i] == L"run") {
        // The count includes the command word: for "--raw run a.txt", i is 1 and 3 - 1 gives 2.
        if (args.size() - i != 2) {
            error = "run needs exactly one file";
            return false;
        }
        out.mode = Options::Mode::Run;
        out.script = args[i + 1];
        return true;
    }
    // The workbench's commands, lower case like "run".
    if (args[i] == L"test") {
        if (args.size() - i < 2) {
            error = "test needs at least one file";
            return false;
        }
        out.mode = Options::Mode::Test;
        out.tests.assign(args.begin() + i + 1, args.end());
        return true;
    }
    if (args[i] == L"layout" || args[i] == L"preview") {
        bool layout = args[i] == L"layout";
        for (size_t k = i + 1; k < args.size(); ++k) {
            const std::wstring& a = args[k];
            // A --shot or --timeout that ends the line has no value, matches no branch below and
            // is reported as unexpected.
            bool hasValue = k + 1 < args.size();
            if (layout && a == L"--json") {
                out.json = true;
            } else if (!layout && a == L"--shot" && hasValue) {
                out.shot = args[++k];
            } else if (!layout && a == L"--timeout" && hasValue) {
                Int seconds = 0;
                // The range is tested before the cast to int, so the cast cannot lose digits.
                // Negative input is refused, which keeps -1 free to mean no limit.
                if (!ParseInteger(WideToUtf8(args[++k]), seconds) || seconds < 0 || seconds > 86400) {
                    error = "--timeout takes seconds from 0 to 86400";
                    return false;
                }
                out.timeoutSeconds = static_cast<int>(seconds);
            } else if (out.dialogFile.empty() && !a.empty() && a[0] != L'-') {
                // The first word without a dash is the file; a second one finds dialogFile filled
                // and becomes an error.
                out.dialogFile = a;
            } else {
                error = WideToUtf8(args[i]) + ": unexpected " + WideToUtf8(a);
                return false;
            }
        }
        if (out.dialogFile.empty()) {
            error = WideToUtf8(args[i]) + " needs a dialog file";
            return false;
        }
        out.mode = layout ? Options::Mode::Layout : Options::Mode::Preview;
        return true;
    }
    out.mode = Options::Mode::Call;
    // The name stays at call[0]. Words after it are not read as switches, so "-5" or "--raw" there
    // reaches the export as an argument.
    out.call.assign(args.begin() + i, args.end());
    return true;
}

}  // namespace host
