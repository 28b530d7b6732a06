#pragma once
#include <windows.h>

#include <string>

#include "base/string_buffer.h"
#include "files/file_op_flags.h"

namespace files {

// What CheckOverwrite found and changed.
struct OverwriteCheck {
    Verdict verdict = Verdict::Proceed;
    bool targetExists = false;
    // The target's attributes before its read-only and system bits were
    // cleared, or 0 when they were not touched: a step that then fails puts
    // them back.
    DWORD clearedFrom = 0;
};

// The checks before source is put where target names: an existing target
// that is the source itself (in any spelling) or of the other kind (file or
// directory) is refused; the questions and the option flags decide the rest.
// The paths are wide, so that a target keeps the source's exact name.
OverwriteCheck CheckOverwrite(const std::wstring& source, const std::wstring& target, unsigned flags);

// Copies one file after CheckOverwrite.  An existing target is replaced only
// by a complete copy, so a copy that fails part-way leaves it as it was.
unsigned CopyOneFile(const std::wstring& source, const std::wstring& target, unsigned flags);

// Moves one file or directory after CheckOverwrite.  An existing target is
// set aside as "<target>.old" until the move has succeeded and is put back
// when it fails.  Across volumes a file is copied and its source removed only
// once the copy is complete.
unsigned MoveOneFile(const std::wstring& source, const std::wstring& target, unsigned flags);

}  // namespace files
