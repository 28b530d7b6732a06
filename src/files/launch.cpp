#include "files/launch.h"

#include <windows.h>
#include <shellapi.h>

#include "base/cmd_line_parser.h"
#include "base/dir_list.h"

namespace files {

bool SplitLaunchCommand(const StringBuffer& cmdline, LaunchCommand& out) {
    RealCmdLineParser items(cmdline);
    if (items.Count() == 0) return false;
    if (items.Count() == 1) {
        out.file = Unquoted(cmdline);
        out.parameters = StringBuffer();
        out.hasParameters = false;
        return true;
    }
    out.file = items.At(0)->text;
    // The program receives its parameters exactly as the macro wrote them.
    out.parameters = cmdline.Mid(items.At(1)->offset);
    out.hasParameters = true;
    return true;
}

namespace {

// What the shell is asked to open: a program or document path, which the
// ANSI file functions hold in fewer than MAX_PATH bytes, or an address
// ("scheme://..."), which the shell takes up to 2,083 characters.  Longer
// names open nothing, and the shell has been seen to crash on them.
bool OpenableName(const StringBuffer& file) {
    const bool address = file.Find("://") > 0;
    return file.Length() < (address ? 2084 : MAX_PATH);
}

}  // namespace

int Launch(const DirList& dirs, const StringBuffer& cmdline, int showCommand) {
    LaunchCommand command;
    if (!SplitLaunchCommand(cmdline, command) || !OpenableName(command.file)) return 0;
    const StringBuffer directory = dirs.DriveDirectory(0).value_or(StringBuffer());
    HINSTANCE result =
        ShellExecuteA(nullptr, nullptr, command.file.c_str(),
                      command.hasParameters ? command.parameters.c_str() : nullptr, directory.c_str(), showCommand);
    if (reinterpret_cast<INT_PTR>(result) <= 32) return 0;
    SetLastError(0);
    return 1;
}

}  // namespace files
