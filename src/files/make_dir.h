#pragma once
#include "base/path_name.h"
#include "base/string_buffer.h"
#include "files/file_op_run.h"

class DirList;

namespace files {

// Creates path; with parents, every missing directory above it first.  An
// existing directory counts as created.  The outcome (OP_* bits).
unsigned MakeDirectory(const PathName& path, bool parents);

// MKDIR: options ("p" parents, "n" results) and paths in one argument.
int MakeDirectories(const DirList& dirs, ResultsSlot& slot, const StringBuffer& args);

}  // namespace files
