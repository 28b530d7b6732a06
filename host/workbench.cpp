#include "workbench.h"

#include <windows.h>

#include <cstdint>

#include "text_codec.h"

namespace host {
namespace {

using LoadDialogFn = intptr_t (*)(const char*, const char*);
using LayoutReportFn = intptr_t (*)(intptr_t, const char**);

}  // namespace

int RunLayout(const Options& opts, LoadedLibrary& library, Output& out, void (*complain)(const std::string&)) {
    std::string path;
    if (!WideToCp932(opts.dialogFile, path)) {
        complain("the file name has a character code page 932 lacks");
        return 1;
    }
    auto load = reinterpret_cast<LoadDialogFn>(library.Address("LOADDIALOG"));
    auto report = reinterpret_cast<LayoutReportFn>(library.Address("TovTool_LayoutReport"));
    if (!load || !report) {
        complain("the library has no LOADDIALOG or TovTool_LayoutReport");
        return 1;
    }
    if (GetFileAttributesW(opts.dialogFile.c_str()) == INVALID_FILE_ATTRIBUTES || !load(path.c_str(), "")) {
        complain("cannot load the dialog file " + WideToUtf8(opts.dialogFile));
        return 1;
    }
    const char* text = nullptr;
    intptr_t problems = report(opts.json ? 1 : 0, &text);
    out.Write(text ? text : "");
    return problems == 0 ? 0 : 1;
}

}  // namespace host
