#include "workbench.h"

#include <windows.h>

#include <cstdint>

#include "export_table.h"
#include "text_codec.h"
#include "value.h"
#include "window_shot.h"

namespace host {
namespace {

using LayoutReportFn = intptr_t (*)(intptr_t, const char**);
using DialogWindowFn = intptr_t (*)();
using ControlListFn = const char* (*)();

using Complain = void (*)(const std::string&);

// Calls one of the editor's exports by its table entry.
Value Call(ExportInvoker& invoker, const char* name, const std::vector<Value>& args) {
    const ExportSignature* sig = ExportTable::Library().Find(name);
    if (!sig) throw ScriptError(0, std::string("unknown export ") + name);
    return invoker.Invoke(*sig, args);
}

bool LoadDialogFile(const Options& opts, ExportInvoker& invoker, Complain complain) {
    std::string path;
    if (!WideToCp932(opts.dialogFile, path)) {
        complain("the file name has a character code page 932 lacks");
        return false;
    }
    if (GetFileAttributesW(opts.dialogFile.c_str()) == INVALID_FILE_ATTRIBUTES ||
        Call(invoker, "LOADDIALOG", {Value::Text(path), Value::Text("")}).AsInt() != 1) {
        complain("cannot load the dialog file " + WideToUtf8(opts.dialogFile));
        return false;
    }
    return true;
}

// Splits "a\tb\tc\n..." lines into their fields.
std::vector<std::vector<std::string>> Rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::vector<std::string> fields;
        for (size_t f = at;;) {
            size_t tab = text.find('\t', f);
            if (tab == std::string::npos || tab > end) {
                fields.push_back(text.substr(f, end - f));
                break;
            }
            fields.push_back(text.substr(f, tab - f));
            f = tab + 1;
        }
        rows.push_back(std::move(fields));
        at = end + 1;
    }
    return rows;
}

// Line breaks shown as \n, so that each control stays one line.
std::string OneLine(const std::string& cp932) {
    std::string out;
    for (size_t i = 0; i < cp932.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(cp932[i]);
        if (IsCp932LeadByte(b) && i + 1 < cp932.size()) {
            out.append(cp932, i++, 2);
        } else if (b == '\r') {
            out += "\\r";
        } else if (b == '\n') {
            out += "\\n";
        } else {
            out.push_back(static_cast<char>(b));
        }
    }
    return out;
}

}  // namespace

int RunLayout(const Options& opts, LoadedLibrary& library, Output& out, Complain complain) {
    auto report = reinterpret_cast<LayoutReportFn>(library.Address("TovTool_LayoutReport"));
    if (!report) {
        complain("the library has no TovTool_LayoutReport");
        return 1;
    }
    ExportInvoker invoker(library);
    try {
        if (!LoadDialogFile(opts, invoker, complain)) return 1;
    } catch (const ScriptError& e) {
        complain(Cp932ToUtf8(e.what()));
        return 1;
    }
    const char* text = nullptr;
    intptr_t problems = report(opts.json ? 1 : 0, &text);
    out.Write(text ? text : "");
    return problems == 0 ? 0 : 1;
}

int RunPreview(const Options& opts, LoadedLibrary& library, Output& out, Complain complain) {
    auto dialogWindow = reinterpret_cast<DialogWindowFn>(library.Address("TovTool_DialogWindow"));
    auto controlList = reinterpret_cast<ControlListFn>(library.Address("TovTool_ControlList"));
    if (!dialogWindow || !controlList) {
        complain("the library has no TovTool_DialogWindow or TovTool_ControlList");
        return 1;
    }
    ExportInvoker invoker(library);
    try {
        if (!LoadDialogFile(opts, invoker, complain)) return 1;
        // Topmost when photographed: the picture is taken from the screen.
        if (Call(invoker, "SHOWDIALOG", {Value::Integer(0), Value::Integer(opts.shot.empty() ? 0 : 1)}).AsInt() != 1) {
            complain("the dialog could not be shown");
            return 1;
        }
        HWND window = reinterpret_cast<HWND>(dialogWindow());
        RECT r{};
        GetWindowRect(window, &r);
        out.Write("shown: window " + std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) +
                  " px\n");
        const ULONGLONG start = GetTickCount64();
        const ULONGLONG limit = opts.timeoutSeconds < 0 ? ~0ull : static_cast<ULONGLONG>(opts.timeoutSeconds) * 1000;
        std::string ended = "timeout";
        while (GetTickCount64() - start < limit) {
            if (!IsWindow(window)) {
                ended = "window gone";
                break;
            }
            ULONGLONG left = limit - (GetTickCount64() - start);
            std::string n =
                Call(invoker, "WAITCTRLNOTIFY", {Value::Integer(left < 200 ? static_cast<Int>(left) : 200)}).AsText();
            if (n.empty()) continue;
            out.Write("notification " + n + "\n");
            if (n == "0" || n == "1") {
                ended = n == "1" ? "OK" : "Cancel";
                break;
            }
        }
        int status = 0;
        if (!opts.shot.empty()) {
            // The controls paint after the last input: give them a moment.
            Sleep(300);
            RgbImage image = CaptureWindow(window);
            if (image.width == 0 || !WritePng(opts.shot, image)) {
                complain("cannot write the picture " + WideToUtf8(opts.shot));
                status = 1;
            } else {
                out.Write("picture: " + std::to_string(image.width) + "x" + std::to_string(image.height) + " px\n");
            }
        }
        out.Write("ended: " + ended + ", ENDDIALOG " + Call(invoker, "ENDDIALOG", {}).ToText() + "\n");
        for (const auto& row : Rows(controlList())) {
            if (row.size() != 3) continue;
            const std::string& name = row[1];
            std::string line = row[2] + " \"" + name + "\" (page " + row[0] + ")";
            // A control without a name cannot be asked for.
            if (!name.empty()) {
                line += " state \"" + OneLine(Call(invoker, "GETCTRLSTATE", {Value::Text(name)}).AsText()) + "\"";
                line += " string \"" + OneLine(Call(invoker, "GETCTRLSTRING", {Value::Text(name)}).AsText()) + "\"";
            }
            out.Write(line + "\n");
        }
        return status;
    } catch (const ScriptError& e) {
        complain(Cp932ToUtf8(e.what()));
        return 1;
    }
}

}  // namespace host
