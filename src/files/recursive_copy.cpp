#include "files/recursive_copy.h"

#include "files/delete_check.h"
#include "files/file_op_flags.h"
#include "files/file_op_paths.h"
#include "files/overwrite_check.h"

namespace {

// The target directory of a copy or move: created when missing, merged when
// it exists, refused when a file is in its place.  Directories get a line only
// when they fail.
unsigned MakeTargetDirectory(const wchar_t* target) {
    const files::FileState state = files::FileState::Of(target);
    if (state.IsDirectory()) return 0;
    if (!state.Exists() && !files::TooLong(target) && CreateDirectoryW(target, nullptr)) return 0;
    return files::OP_FAILED;
}

}  // namespace

unsigned RecursiveTransferDir::EnterDirectory() {
    const unsigned outcome = MakeTargetDirectory(TargetPath());
    if (outcome) AddLine(outcome);
    return outcome;
}

unsigned RecursiveTransferDir::ProcessFile() {
    const unsigned outcome = TransferFile();
    AddLine(outcome);
    return outcome;
}

unsigned RecursiveCopyDir::TransferFile() { return files::CopyOneFile(files::Wide(Source()), Target(), flags_); }

unsigned RecursiveMoveDir::TransferFile() { return files::MoveOneFile(files::Wide(Source()), Target(), flags_); }

unsigned RecursiveMoveDir::LeaveDirectory() {
    const files::FileState state = files::FileState::Of(SourcePath());
    if (!state.Exists()) return 0;
    // Removed as RMDIR would, without options; "No to all" still answers its
    // question, so that an unattended move never waits for a box.
    unsigned outcome =
        state.IsDirectory() ? files::RemoveOneDirectory(Source(), flags_ & files::OPT_NO_TO_ALL) : files::OP_FAILED;
    if (outcome) AddLine(outcome);
    return outcome;
}

unsigned RecursiveMoveDir::ProcessLink() {
    // A linked directory is neither walked into nor copied across volumes.
    AddLine(files::OP_FAILED);
    return files::OP_FAILED;
}
