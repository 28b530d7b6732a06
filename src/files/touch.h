#pragma once
#include <windows.h>

#include "base/string_buffer.h"
#include "files/file_op_run.h"

class DirList;

namespace files {

// TOUCH flags besides OPT_RECURSIVE and OPT_RESULTS.
constexpr unsigned TOUCH_ACCESS_TIME = 0x1;
constexpr unsigned TOUCH_WRITE_TIME = 0x2;
constexpr unsigned TOUCH_CREATE = 0x4;

// Reads "YYYY/MM/DD#hh:mm:ss" (or "YY/MM/DD#hh:mm:ss", taken as 19YY), a local
// time, into a UTC file time.  Out-of-range fields are replaced (a year below
// 1980 by 1980, a month or day by 1, a time field by 0); a day the month does
// not have is refused.
bool ParseTouchTime(const StringBuffer& text, FILETIME& out);

// TOUCH: options and paths in one argument.
int TouchFiles(const DirList& dirs, ResultsSlot& slot, const StringBuffer& args);

}  // namespace files
