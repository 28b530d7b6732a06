#pragma once
#include "base/string_buffer.h"
#include "files/file_op_run.h"
#include "files/recursive_operation.h"

// Removes a directory tree: every file is deleted, every directory removed
// after its contents, each with a line.  A linked directory is removed as a
// link: what it points to is left alone.
class RecursiveRemoveDir : public RecursiveOperation {
public:
    RecursiveRemoveDir(const StringBuffer& path, unsigned flags, SeqOpResult* results)
        : RecursiveOperation(path, flags, results) {}

protected:
    unsigned LeaveDirectory() override;
    unsigned ProcessFile() override;
    unsigned ListingFailed() override;
};

class DirList;

namespace files {

// REMOVE, RMDIR: options and paths in one argument; with "n" the number of
// items that succeeded, else 1 when all did.
int RemoveFiles(const DirList& dirs, ResultsSlot& slot, const StringBuffer& args);
int RemoveDirectories(const DirList& dirs, ResultsSlot& slot, const StringBuffer& args);

}  // namespace files
