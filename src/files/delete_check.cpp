/*
 * Decides whether a path may be deleted, clears protecting attributes when it may, and then
 * removes it. DeleteOneFile and RemoveOneDirectory differ only in the Win32 call they hand to
 * DeleteChecked, which runs CheckDelete first and puts cleared attributes back if that call fails.
 */
#include "files/delete_check.h"

#include "files/file_op_paths.h"
#include "files/file_questions.h"

namespace files {

namespace {

Verdict Unprotect(const StringBuffer& path, const FileState& state, DWORD& clearedFrom) {
    if (!state.IsReadOnlyOrSystem()) return Verdict::Proceed;
    if (!ClearProtection(path.c_str(), state.attributes)) return Verdict::Refuse;
    // Set only after the clearing worked, so a nonzero value means there are attributes to
    // restore.
    clearedFrom = state.attributes;
    return Verdict::Proceed;
}

template <class Remove>
unsigned DeleteChecked(const StringBuffer& path, unsigned flags, Remove remove) {
    DWORD clearedFrom = 0;
    const Verdict verdict = CheckDelete(path, flags, clearedFrom);
    if (verdict != Verdict::Proceed) return OutcomeOf(verdict);
    if (remove(path.c_str())) return 0;
    if (clearedFrom) SetFileAttributesA(path.c_str(), clearedFrom);
    return OP_FAILED;
}

}  // namespace

Verdict CheckDelete(const StringBuffer& path, unsigned flags, DWORD& clearedFrom) {
    clearedFrom = 0;
    const FileState state = FileState::Of(path.c_str());
    // A missing path passes without a question; the removal call then fails and DeleteChecked
    // returns OP_FAILED.
    if (!state.Exists()) return Verdict::Proceed;
    if (flags & OPT_CONFIRM_DELETE) {
        if (flags & OPT_NO_TO_ALL) return Verdict::Skip;
        // One yes covers protection too: no second question follows, and OPT_FORCE_DELETE is not
        // consulted.
        const Verdict verdict = VerdictOf(AskDelete(path));
        return verdict == Verdict::Proceed ? Unprotect(path, state, clearedFrom) : verdict;
    }
    if (state.IsReadOnlyOrSystem() && !(flags & OPT_FORCE_DELETE)) {
        if (flags & OPT_NO_TO_ALL) return Verdict::Skip;
        const Verdict verdict = VerdictOf(AskDeleteProtected(path));
        if (verdict != Verdict::Proceed) return verdict;
    }
    return Unprotect(path, state, clearedFrom);
}

unsigned DeleteOneFile(const StringBuffer& path, unsigned flags) {
    return DeleteChecked(path, flags, [](const char* p) { return DeleteFileA(p) != FALSE; });
}

unsigned RemoveOneDirectory(const StringBuffer& path, unsigned flags) {
    return DeleteChecked(path, flags, [](const char* p) { return RemoveDirectoryA(p) != FALSE; });
}

}  // namespace files
