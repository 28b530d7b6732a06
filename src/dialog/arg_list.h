#pragma once
#include "base/cmd_line_parser.h"
#include "base/string_buffer.h"

// Argument lists are read from their first element on; a missing element
// reads as "".
inline StringBuffer ArgAt(const CmdLineParser& args, int index) {
    return index >= 0 && index < args.Count() ? args.ItemText(index) : StringBuffer();
}
