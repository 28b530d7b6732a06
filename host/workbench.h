#pragma once
// The macro author's workbench: commands that look at a dialog file through
// the library's tooling entry points (TovTool_*), which the editor never calls.
#include "command_line.h"
#include "export_caller.h"
#include "interpreter.h"

namespace host {

// layout FILE [--json]: 0 when the check is clean, 1 when it names problems
// or the file cannot be loaded.  Messages for people go to `complain`.
int RunLayout(const Options& opts, LoadedLibrary& library, Output& out, void (*complain)(const std::string&));

// preview FILE [--shot PNG] [--timeout S]: shows the dialog, prints each
// notification, ends it after S seconds (or when OK, Cancel or the window
// ends it), then prints every control's name, kind, state and string.  0 when
// shown and, with --shot, photographed.
int RunPreview(const Options& opts, LoadedLibrary& library, Output& out, void (*complain)(const std::string&));

}  // namespace host
