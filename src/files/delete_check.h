#pragma once
#include <windows.h>

#include "base/string_buffer.h"
#include "files/file_op_flags.h"

namespace files {

// The checks before path is deleted: the questions and the option flags
// decide.  When read-only or system bits were cleared, clearedFrom receives
// the attributes before (else 0), so that a failed deletion can put them back.
Verdict CheckDelete(const StringBuffer& path, unsigned flags, DWORD& clearedFrom);

// Deletes one file, or removes one (empty) directory, after CheckDelete.
unsigned DeleteOneFile(const StringBuffer& path, unsigned flags);
unsigned RemoveOneDirectory(const StringBuffer& path, unsigned flags);

}  // namespace files
