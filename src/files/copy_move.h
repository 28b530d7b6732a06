#pragma once
#include <string>

#include "base/path_name.h"
#include "base/string_buffer.h"
#include "files/file_op_run.h"

class DirList;
class SeqOpResult;

namespace files {

// The per-item steps of COPY and MOVE: the outcome (OP_* bits), with the
// item's lines added to results.  The target is wide: a source found under
// its short name is put there under its own.
unsigned CopyItem(const PathName& source, const std::wstring& target, unsigned flags, SeqOpResult* results);
unsigned MoveItem(const PathName& source, const std::wstring& target, unsigned flags, SeqOpResult* results);

// COPY and MOVE: args holds options and sources, target the target path.
// With "n" the number of items that succeeded, else 1 when all did.
int CopyFiles(const DirList& dirs, ResultsSlot& slot, const StringBuffer& args, const StringBuffer& target);
int MoveFiles(const DirList& dirs, ResultsSlot& slot, const StringBuffer& args, const StringBuffer& target);

}  // namespace files
