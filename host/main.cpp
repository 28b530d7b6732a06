// tovhost: loads TovelkaDLL as the editor does and calls its exports, either
// one call from the command line or a macro file.
#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "command_line.h"
#include "export_caller.h"
#include "export_table.h"
#include "interpreter.h"
#include "lexer.h"
#include "parser.h"
#include "text_codec.h"
#include "replay.h"
#include "workbench.h"

using namespace host;

namespace {

constexpr int kFailed = 1;
// Kept apart from kFailed so that a caller can tell a wrong command line from a call or macro that
// failed.
constexpr int kMisused = 2;

// Bytes go out unchanged (binary mode): UTF-8 for a terminal, or the
// library's own bytes with --raw.
class StreamOutput : public Output {
public:
    // The stream is borrowed and is not closed here.
    StreamOutput(FILE* stream, bool raw) : stream_(stream), raw_(raw) {}
    void Write(std::string_view cp932) override {
        // Each call is converted by itself, so a double-byte character must not be split between
        // two calls.
        std::string bytes = raw_ ? std::string(cp932) : Cp932ToUtf8(cp932);
        std::fwrite(bytes.data(), 1, bytes.size(), stream_);
        std::fflush(stream_);
    }

private:
    FILE* stream_;
    bool raw_;
};

// Messages are for people: always UTF-8, whatever --raw says about results.
void Complain(const std::string& utf8) {
    std::string line = "tovhost: " + utf8 + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

std::vector<std::wstring> WideArguments() {
    std::vector<std::wstring> args;
    int n = 0;
    // The ANSI argv is already code page 932 and has lost what it cannot hold.
    std::unique_ptr<LPWSTR, decltype(&LocalFree)> argv(CommandLineToArgvW(GetCommandLineW(), &n), &LocalFree);
    // On failure the list is empty, just as if no arguments had been given.
    if (!argv) return args;
    for (int i = 1; i < n; ++i) args.emplace_back(argv.get()[i]);
    return args;
}

std::wstring ProgramDirectory() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A buffer that is too small is reported by a result equal to its size, so only n < size
        // proves the path complete. Otherwise the buffer doubles, from 260 to 520 and so on.
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return L".";
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    size_t slash = path.find_last_of(L"\\/");
    // The slash itself is left out; LibraryPath adds its own.
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

// The library beside the program, else whatever the search order finds.
std::wstring LibraryPath(const Options& opts) {
    // A path given in the options wins and is not checked here, so a wrong one shows up as a load
    // error.
    if (!opts.dll.empty()) return opts.dll;
    std::wstring beside = ProgramDirectory() + L"\\TovelkaDLL.dll";
    return GetFileAttributesW(beside.c_str()) != INVALID_FILE_ATTRIBUTES ? beside : L"TovelkaDLL.dll";
}

bool ReadFile(const std::wstring& path, std::string& out) {
    // The deleter is not run for a null pointer, so a failed open needs no closing. Binary mode
    // keeps the bytes as they are for the lexer.
    std::unique_ptr<FILE, decltype(&std::fclose)> f(_wfopen(path.c_str(), L"rb"), &std::fclose);
    if (!f) return false;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) out.append(buf, n);
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
    return !std::ferror(f.get());
}

// Returns null once the reason has been printed, so callers only need to stop.
std::unique_ptr<LoadedLibrary> LoadLibraryOrComplain(const Options& opts) {
    try {
        return std::make_unique<LoadedLibrary>(LibraryPath(opts));
    } catch (const ScriptError& e) {
        Complain(e.what());
        return nullptr;
    }
}

// Runs one macro file; `player` acts on its dialog (tovhost test), or null.
// `failure` receives the message of a failed macro.
int RunMacro(const Options& opts, const std::wstring& file, Output& out, bool acting, std::string& failure) {
    // The file name is kept in UTF-8 for messages, while the text of a ScriptError is code page
    // 932 and is converted in report before the two are joined.
    std::string where = WideToUtf8(file);
    std::string source;
    if (!ReadFile(file, source)) {
        failure = "cannot read " + where;
        return kFailed;
    }
    auto report = [&](const ScriptError& e) {
        failure = where + ":" + std::to_string(e.line()) + ": " + Cp932ToUtf8(e.what());
        return kFailed;
    };
    Program program;
    try {
        // Parsing comes before loading, so a mistake in the macro is reported without the library
        // being loaded. The program points into the export table, which lasts as long as the
        // process.
        program =
            Parse(Tokenize(source, opts.raw ? SourceEncoding::Cp932 : SourceEncoding::Utf8), ExportTable::Library());
    } catch (const ScriptError& e) {
        return report(e);
    }
    auto library = LoadLibraryOrComplain(opts);
    if (!library) {
        failure = "cannot load the library";
        return kFailed;
    }
    try {
        // The interpreter holds references to the invoker and the player, so it is declared last
        // and destroyed first. The library, declared outside the try, outlives all three.
        ExportInvoker invoker(*library);
        std::unique_ptr<DialogPlayer> player;
        if (acting) player = std::make_unique<DialogPlayer>(*library);
        Interpreter interpreter(invoker, out, player.get());
        // A nonzero 'exit' is returned with failure left empty; callers use that to tell it from
        // an error.
        return interpreter.Run(program);
    } catch (const ScriptError& e) {
        return report(e);
    }
}

int RunScript(const Options& opts, Output& out) {
    std::string failure;
    int code = RunMacro(opts, opts.script, out, false, failure);
    // The macro's own exit code becomes that of the process, and only errors print a message.
    if (!failure.empty()) Complain(failure);
    return code;
}

// A message for the output stream, which takes code page 932: characters
// code page 932 lacks become '?'.
std::string ForOutput(const std::string& utf8) {
    std::string cp932;
    if (Utf8ToCp932(utf8, cp932)) return cp932;
    std::string ascii;
    // Works on the UTF-8 bytes: a lead byte gives one '?' and the continuation bytes after it give
    // nothing, so C3 A9 becomes a single '?'.
    for (char c : utf8)
        if (!(static_cast<unsigned char>(c) & 0x80))
            ascii += c;
        else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ascii += '?';
    return ascii;
}

// Each macro with a library of its own, so that one that fails with its
// dialog shown leaves nothing behind for the next.
int RunTests(const Options& opts, Output& out) {
    int passed = 0, failed = 0;
    // A failed macro does not stop the run; the others still get their turn and the totals come
    // last.
    for (const auto& file : opts.tests) {
        std::string failure;
        int code = RunMacro(opts, file, out, true, failure);
        if (code == 0) {
            ++passed;
            out.Write("PASS " + ForOutput(WideToUtf8(file)) + "\n");
        } else {
            ++failed;
            // No message means the macro ended by 'exit' with a nonzero code, so the line is made
            // up from that code.
            if (failure.empty()) failure = WideToUtf8(file) + ": exit " + std::to_string(code);
            out.Write("FAIL " + ForOutput(failure) + "\n");
        }
    }
    out.Write(std::to_string(passed) + " passed, " + std::to_string(failed) + " failed\n");
    // Whatever codes the macros gave, the run as a whole ends with 0 or kFailed.
    return failed ? kFailed : 0;
}

// Needs the export's name in opts.call[0]; the words after it are the arguments. All checks come
// before the library is loaded.
int CallOne(const Options& opts, Output& out) {
    std::string name = WideToUtf8(opts.call[0]);
    const ExportSignature* sig = ExportTable::Library().Find(name);
    if (!sig) {
        Complain("unknown export " + name);
        return kFailed;
    }
    std::vector<Value> args;
    for (size_t i = 1; i < opts.call.size(); ++i) {
        // Each word is read as the kind the export wants there.
        size_t k = i - 1;
        // Words beyond the export's last argument have no kind. They are read as text, so the loop
        // stays within sig->args and the count below reports them.
        if (k < sig->args.size() && sig->args[k] == 'I') {
            Int n = 0;
            if (!ParseInteger(WideToUtf8(opts.call[i]), n)) {
                Complain("argument " + std::to_string(i) + " of " + name + " must be an integer, not " +
                         WideToUtf8(opts.call[i]));
                return kFailed;
            }
            args.push_back(Value::Integer(n));
        } else {
            std::string text;
            if (!WideToCp932(opts.call[i], text)) {
                Complain("argument " + std::to_string(i) + " of " + name + " has a character code page 932 lacks");
                return kFailed;
            }
            args.push_back(Value::Text(std::move(text)));
        }
    }
    // The count is compared after the conversions, so an argument that cannot be read is reported
    // ahead of a wrong number of them.
    if (args.size() != sig->args.size()) {
        Complain(ArgumentCountMessage(*sig, args.size()));
        return kFailed;
    }
    auto library = LoadLibraryOrComplain(opts);
    if (!library) return kFailed;
    ExportInvoker invoker(*library);
    try {
        out.Write(invoker.Invoke(*sig, args).ToText() + "\n");
    } catch (const ScriptError& e) {
        Complain(Cp932ToUtf8(e.what()));
        return kFailed;
    }
    return 0;
}

int ListExports(const Options& opts, Output& out) {
    auto library = LoadLibraryOrComplain(opts);
    if (!library) return kFailed;
    for (const auto& sig : ExportTable::Library().Entries()) {
        // An export that the loaded library does not have is still listed, with a note, since the
        // table and the library file may differ.
        bool present = library->Address(std::string(sig.name)) != nullptr;
        out.Write(Describe(sig) + (present ? "" : "   (not in the library)") + "\n");
    }
    return 0;
}

int Layout(const Options& opts, Output& out) {
    auto library = LoadLibraryOrComplain(opts);
    if (!library) return kFailed;
    return RunLayout(opts, *library, out, &Complain);
}

int Preview(const Options& opts, Output& out) {
    auto library = LoadLibraryOrComplain(opts);
    if (!library) return kFailed;
    return RunPreview(opts, *library, out, &Complain);
}

}  // namespace

int main() {
    // Set before anything is written: in text mode the C runtime would turn each '\n' into "\r\n"
    // and so change the library's own bytes.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    Options opts;
    std::string error;
    if (!ParseOptions(WideArguments(), opts, error)) {
        Complain(error);
        // The usage text goes to stderr after a mistake but to stdout when it was asked for.
        std::fputs(kUsage, stderr);
        return kMisused;
    }
    StreamOutput out(stdout, opts.raw);
    try {
        switch (opts.mode) {
        case Options::Mode::Help: std::fputs(kUsage, stdout); return 0;
        case Options::Mode::List: return ListExports(opts, out);
        case Options::Mode::Run: return RunScript(opts, out);
        case Options::Mode::Call: return CallOne(opts, out);
        case Options::Mode::Layout: return Layout(opts, out);
        case Options::Mode::Preview: return Preview(opts, out);
        case Options::Mode::Test: return RunTests(opts, out);
        }
    } catch (const std::exception& e) {
        // Out of memory and the like: still a message, not a crash.
        Complain(e.what());
    }
    // Reached after a caught exception, since each mode above returns its own code.
    return kFailed;
}
