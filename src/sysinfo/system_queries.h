#pragma once
#include <windows.h>

#include "base/cmd_line_parser.h"
#include "base/string_buffer.h"

// The system queries: caret and cursor positions, the Windows version, and a
// pause.  They keep no state.
namespace sysinfo {

// Sleeps for milliseconds (a negative time counts as 0, never as "forever"); returns 1.
int SleepFor(int milliseconds);

// Bottom-right corner of the foreground thread's caret in screen coordinates,
// "x,y"; "" when the foreground thread cannot be read.
StringBuffer CaretPosText();

// Mouse cursor position in screen coordinates, "x,y" (0,0 when unreadable).
StringBuffer CursorPosText();

// The version text of the running system for an options string; "" when the
// version cannot be read.
StringBuffer OsInfoText(const StringBuffer& options);

// The version text of version for the parsed options: no item gives
// "platform,major.minor,build,service pack"; one item names a field; "-f"
// (or "/f") and a format expand %M %m %b %t %e.
StringBuffer FormatOsInfo(const OSVERSIONINFOA& version, const CmdLineParser& options);

}  // namespace sysinfo
