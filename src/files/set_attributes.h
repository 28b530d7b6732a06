#pragma once
#include <windows.h>

#include "base/string_buffer.h"
#include "files/file_op_run.h"

class DirList;

namespace files {

// An attribute change of SETATTRIBUTE: three groups of four bits — set (0x01
// archive, 0x02 read-only, 0x04 hidden, 0x08 system), clear (the same << 8)
// and exact (<< 16).
struct AttributeRequest {
    unsigned bits = 0;

    // Reads "+", "-", "=" (mode) and the letters a, h, r, s; anything else is ignored.
    static AttributeRequest Parse(const StringBuffer& spec);
    bool Any() const { return bits != 0; }
    // The attributes an item with current attributes gets.
    DWORD Apply(DWORD current) const;
};

// SETATTRIBUTE: options ("R" recursive, "n" results), the attribute text, paths.
int SetAttributes(const DirList& dirs, ResultsSlot& slot, const StringBuffer& args);

}  // namespace files
