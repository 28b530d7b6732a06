/*
 * Copies or moves one item onto a target name after deciding whether the target may be replaced.
 * CopyOneFile and MoveOneFile both start with CheckOverwrite, whose result carries the verdict,
 * whether a target exists and which attributes were cleared. They go on only with Proceed, and a
 * step that fails afterwards hands the same result to PutBackProtection. CheckOverwrite can
 * therefore change the target's attributes and is not a mere query.
 */
#include "files/overwrite_check.h"

#include "files/file_op_paths.h"
#include "files/file_questions.h"

namespace files {

namespace {

// Clears the protection bits of a target the user or the flags allowed to be replaced.
void Unprotect(const std::wstring& target, const FileState& state, OverwriteCheck& check) {
    if (!state.IsReadOnlyOrSystem()) return;
    if (ClearProtection(target.c_str(), state.attributes))
        check.clearedFrom = state.attributes;
    else
        check.verdict = Verdict::Refuse;
}

void PutBackProtection(const std::wstring& target, const OverwriteCheck& check) {
    if (check.clearedFrom) SetFileAttributesW(target.c_str(), check.clearedFrom);
}

// After a failed copy to a target that did not exist, whatever part of it was
// written is removed again.
void DiscardPartialCopy(const std::wstring& target) {
    // The error is saved first because the deletion may overwrite it. The two "exists" codes mean
    // that another file took the name after the check; it is not this copy's output and must not
    // be deleted.
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) DeleteAnyFile(target.c_str());
    SetLastError(error);
}

bool CopyToNewFile(const std::wstring& source, const std::wstring& target) {
    if (CopyFileW(source.c_str(), target.c_str(), TRUE)) return true;
    DiscardPartialCopy(target);
    return false;
}

// Replaces an existing target by a complete copy written beside it first.
bool CopyOverFile(const std::wstring& source, const std::wstring& target) {
    wchar_t temp[MAX_PATH];
    // Asking with 0 makes Windows create the temporary file at once, so the copy below must be
    // allowed to overwrite it, and a failure must delete it. Lying in the target's own directory,
    // it can replace the target by a rename.
    if (!GetTempFileNameW(ParentOfWide(target).c_str(), L"tov", 0, temp))
        return CopyFileW(source.c_str(), target.c_str(), FALSE) != FALSE;
    if (CopyFileW(source.c_str(), temp, FALSE) && MoveFileExW(temp, target.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteAnyFile(temp);
    return false;
}

// Renames within a volume; across volumes copies a file and removes the
// source only after the copy is complete.
bool RenameOrCopy(const std::wstring& source, const std::wstring& target) {
    if (MoveFileExW(source.c_str(), target.c_str(), 0)) return true;
    // Only a move between volumes falls back to copying; any other error is final. Directories
    // stop at the check below, since CopyFileW handles files only.
    if (GetLastError() != ERROR_NOT_SAME_DEVICE) return false;
    const FileState state = FileState::Of(source.c_str());
    if (!state.Exists() || state.IsDirectory()) return false;
    if (!CopyToNewFile(source, target)) return false;
    if (DeleteAnyFile(source.c_str())) return true;
    DeleteAnyFile(target.c_str());  // the source stays: one copy only
    return false;
}

}  // namespace

OverwriteCheck CheckOverwrite(const std::wstring& source, const std::wstring& target, unsigned flags) {
    OverwriteCheck check;
    const FileState targetState = FileState::Of(target.c_str());
    if (!targetState.Exists()) return check;
    check.targetExists = true;
    const FileState sourceState = FileState::Of(source.c_str());
    if (sourceState.IsDirectory() != targetState.IsDirectory() || SameObject(source.c_str(), target.c_str())) {
        check.verdict = Verdict::Refuse;
        return check;
    }
    // This branch returns by itself, so the newer-only and force flags have no effect when
    // confirmation is asked for. A Yes also covers a protected target: its bits are cleared
    // without a second question.
    if (flags & OPT_CONFIRM_OVERWRITE) {
        check.verdict = (flags & OPT_NO_TO_ALL) ? Verdict::Skip
                                                : VerdictOf(AskOverwrite(QuestionText(source), QuestionText(target)));
        if (check.verdict == Verdict::Proceed) Unprotect(target, targetState, check);
        return check;
    }
    // Equal times are refused as well: the source must be strictly newer than the target.
    if ((flags & OPT_NEWER_ONLY) && CompareFileTime(&sourceState.lastWrite, &targetState.lastWrite) <= 0) {
        check.verdict = Verdict::Refuse;
        return check;
    }
    if (targetState.IsReadOnlyOrSystem() && !(flags & OPT_FORCE_OVERWRITE)) {
        check.verdict =
            (flags & OPT_NO_TO_ALL) ? Verdict::Skip : VerdictOf(AskOverwriteProtected(QuestionText(target)));
        if (check.verdict != Verdict::Proceed) return check;
    }
    // Reached by an unprotected target, by the force flag or by a Yes. If the bits cannot be
    // cleared, the verdict turns from Proceed to Refuse.
    Unprotect(target, targetState, check);
    return check;
}

unsigned CopyOneFile(const std::wstring& source, const std::wstring& target, unsigned flags) {
    if (TooLong(source.c_str()) || TooLong(target.c_str())) return OP_FAILED;
    const OverwriteCheck check = CheckOverwrite(source, target, flags);
    if (check.verdict != Verdict::Proceed) return OutcomeOf(check.verdict);
    if (check.targetExists ? CopyOverFile(source, target) : CopyToNewFile(source, target)) return 0;
    PutBackProtection(target, check);
    return OP_FAILED;
}

unsigned MoveOneFile(const std::wstring& source, const std::wstring& target, unsigned flags) {
    if (TooLong(source.c_str()) || TooLong(target.c_str())) return OP_FAILED;
    const OverwriteCheck check = CheckOverwrite(source, target, flags);
    if (check.verdict != Verdict::Proceed) return OutcomeOf(check.verdict);
    if (!check.targetExists) return RenameOrCopy(source, target) ? 0 : OP_FAILED;

    // For a target a.txt the old file waits as a.txt.old. MoveFileW does not replace an existing
    // file, so a leftover a.txt.old makes the move fail here, before the source has been touched.
    const std::wstring old = target + L".old";
    if (TooLong(old.c_str()) || !MoveFileW(target.c_str(), old.c_str())) {
        PutBackProtection(target, check);
        return OP_FAILED;
    }
    if (RenameOrCopy(source, target)) {
        DeleteFileW(old.c_str());  // a directory set aside stays
        return 0;
    }
    // The name goes back first, because the attributes are then set through the target's path.
    MoveFileW(old.c_str(), target.c_str());
    PutBackProtection(target, check);
    return OP_FAILED;
}

}  // namespace files
