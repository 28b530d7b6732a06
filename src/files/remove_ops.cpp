/*
 * Deletes files and removes directories, either one by one or as a single batch through the
 * recycle bin. RemoveFiles and RemoveDirectories have RunPathOperation read the options and then
 * run a sequential driver over the path tokens. SeqRemove hands a directory to RecursiveRemoveDir
 * when the recursive flag is set and deletes single files itself. With OPT_RECYCLE the driver
 * SeqEnumFiles changes nothing: it gathers paths that RecycleFiles then passes to the shell in one
 * call.
 */
#include "files/remove_ops.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <vector>

#include "files/delete_check.h"
#include "files/file_op_flags.h"
#include "files/file_op_options.h"
#include "files/file_op_paths.h"
#include "files/file_op_run.h"
#include "files/seq_op_result.h"
#include "files/sequential_op.h"

unsigned RecursiveRemoveDir::ProcessFile() {
    const unsigned outcome = files::DeleteOneFile(Source(), flags_);
    AddLine(outcome);
    return outcome;
}

unsigned RecursiveRemoveDir::LeaveDirectory() {
    const files::FileState state = files::FileState::Of(SourcePath());
    unsigned outcome = 0;  // a directory gone by now counts as removed
    // An item that still exists but is no longer a directory was replaced during the walk, so it
    // is reported as failed and left in place.
    if (state.Exists()) outcome = state.IsDirectory() ? files::RemoveOneDirectory(Source(), flags_) : files::OP_FAILED;
    AddLine(outcome);
    return outcome;
}

unsigned RecursiveRemoveDir::ListingFailed() {
    // A directory that has vanished is reported when it is left.
    return files::FileState::Of(SourcePath()).Exists() ? RecursiveOperation::ListingFailed() : 0;
}

namespace files {

namespace {

bool IsDirectoryMatch(const WIN32_FIND_DATAA& match) {
    return (match.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Files; directories only for a recursive removal.
bool RemovableMatch(const WIN32_FIND_DATAA& match, unsigned flags) {
    if (!IsDirectoryMatch(match)) return true;
    return (flags & OPT_RECURSIVE) && !IsDotEntry(match.cFileName);
}

class SeqRemove : public FlaggedSequentialOp {
public:
    using FlaggedSequentialOp::FlaggedSequentialOp;

protected:
    bool Filter(const WIN32_FIND_DATAA& match) const override { return RemovableMatch(match, flags_); }
    unsigned Apply(const PathName& path) override {
        // The walk writes a line for each item it handles, so its outcome is returned without
        // Report, which would add a second line for the directory.
        if (path.IsDirectory() && (flags_ & OPT_RECURSIVE)) return RecursiveRemoveDir(path, flags_, results()).Run();
        // Reached by a directory named without the recursive flag, or by a match that has gone
        // since it was listed; wildcard matches that are directories were already dropped by
        // Filter.
        if (!path.Exists() || path.IsDirectory()) return Report(path, OP_FAILED);
        return Report(path, DeleteOneFile(path, flags_));
    }
};

class SeqRmDir : public FlaggedSequentialOp {
public:
    using FlaggedSequentialOp::FlaggedSequentialOp;

protected:
    bool Filter(const WIN32_FIND_DATAA& match) const override {
        return IsDirectoryMatch(match) && !IsDotEntry(match.cFileName);
    }
    // An existing file is turned down here, so the driver reports its token as not found and Apply
    // never sees it.
    bool Accept(const PathName& path) const override { return path.IsDirectory(); }
    unsigned Apply(const PathName& path) override { return Report(path, RemoveOneDirectory(path, flags_)); }
};

// Collects the items of a removal through the recycle bin.
class SeqEnumFiles : public FlaggedSequentialOp {
public:
    using FlaggedSequentialOp::FlaggedSequentialOp;

    const std::vector<StringBuffer>& Paths() const { return paths_; }
    size_t TotalLength() const { return total_; }

protected:
    bool Filter(const WIN32_FIND_DATAA& match) const override { return RemovableMatch(match, flags_); }
    unsigned Apply(const PathName& path) override {
        paths_.push_back(path);
        // The extra one is the null character that ends each path in the list for the shell.
        total_ += path.Length() + 1;
        return 0;
    }

private:
    std::vector<StringBuffer> paths_;
    size_t total_ = 0;
};

// Works in two phases: the driver collects every path first, then one shell call deletes them all.
// Run returns 0 if a token was not found or an entry could not be shown, and it has written lines
// for those by then.
int RecycleFiles(const DirList& dirs, const CmdLineParser& tokens, int first, unsigned flags, SeqOpResult* results) {
    SeqEnumFiles collect(dirs, tokens, first, results, flags);
    // One item that cannot be found keeps everything out of the bin.
    if (!collect.Run()) return 0;
    // Wildcards that matched nothing are a success, and the shell is not called with an empty
    // list.
    if (collect.Paths().empty()) return 1;

    std::vector<char> from;
    // The shell expects paths that each end in a null, with one more null after the last. For
    // "C:\a" and "C:\bc" the total is 5 + 6 = 11, so 12 characters are reserved.
    from.reserve(collect.TotalLength() + 1);
    for (const StringBuffer& path : collect.Paths())
        from.insert(from.end(), path.c_str(), path.c_str() + path.Length() + 1);
    from.push_back(0);

    SHFILEOPSTRUCTA operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.data();
    operation.fFlags = FOF_ALLOWUNDO;
    if (!(flags & OPT_CONFIRM_DELETE)) operation.fFlags |= FOF_NOCONFIRMATION;
    if (!(flags & OPT_RECURSIVE)) operation.fFlags |= FOF_NORECURSION;
    const int status = SHFileOperationA(&operation);
    const unsigned outcome = status ? OP_FAILED : operation.fAnyOperationsAborted ? OP_SKIPPED : 0;
    // The shell gives one status for the whole list, so every path gets a line with the same
    // outcome.
    for (const StringBuffer& path : collect.Paths()) AddResultLine(results, path, StringBuffer(), outcome);
    return status == 0;
}

}  // namespace

int RemoveFiles(const DirList& dirs, ResultsSlot& slot, const StringBuffer& args) {
    return RunPathOperation(slot, args, RemoveOptions,
                            [&](const CmdLineParser& tokens, int first, unsigned flags, SeqOpResult* results) {
                                if (flags & OPT_RECYCLE) return RecycleFiles(dirs, tokens, first, flags, results);
                                return SeqRemove(dirs, tokens, first, results, flags).Run();
                            });
}

int RemoveDirectories(const DirList& dirs, ResultsSlot& slot, const StringBuffer& args) {
    return RunPathOperation(slot, args, RmDirOptions,
                            [&](const CmdLineParser& tokens, int first, unsigned flags, SeqOpResult* results) {
                                return SeqRmDir(dirs, tokens, first, results, flags).Run();
                            });
}

}  // namespace files
