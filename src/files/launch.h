#pragma once
#include "base/string_buffer.h"

class DirList;

namespace files {

// A command line of the launching exports, split into the file to start and
// the parameters that follow it.
struct LaunchCommand {
    StringBuffer file;
    StringBuffer parameters;  // as written: quotes and separators kept
    bool hasParameters = false;
};

// Splits cmdline: one item makes the whole text the file (without one pair of
// enclosing quotes); with more, the first item is the file and the text from
// the second item on the parameters.  False when the text holds no item.
bool SplitLaunchCommand(const StringBuffer& cmdline, LaunchCommand& out);

// Starts the program or opens the document of cmdline through the shell, in
// the library's current directory of the current drive, shown as showCommand.
// 1 when the shell reports success, else 0 (the shell's error stays in the
// thread's last error).
int Launch(const DirList& dirs, const StringBuffer& cmdline, int showCommand);

}  // namespace files
