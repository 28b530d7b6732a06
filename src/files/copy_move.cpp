#include "files/copy_move.h"

#include <vector>

#include "base/char_class.h"
#include "base/cmd_line_parser.h"
#include "base/dir_list.h"
#include "files/file_op_flags.h"
#include "files/file_op_options.h"
#include "files/file_op_run.h"
#include "files/file_op_paths.h"
#include "files/path_text.h"
#include "files/overwrite_check.h"
#include "files/recursive_copy.h"
#include "files/seq_op_result.h"
#include "frame/session_instance.h"

namespace files {

namespace {

using ItemStep = unsigned (*)(const PathName&, const PathName&, unsigned, SeqOpResult*);

unsigned Failed(const StringBuffer& source, const StringBuffer& target, SeqOpResult* results) {
    AddResultLine(results, source, target, OP_FAILED);
    return OP_FAILED;
}

// A directory cannot go into itself or into its own subtree, however the
// target is spelt: the walk would never end.
bool IntoItself(const PathName& source, const PathName& target) { return IsSameOrInside(target, source); }

// Both paths begin with one drive letter (a UNC path is on none).
bool SameDrive(const StringBuffer& a, const StringBuffer& b) {
    return CharClass::IsAlpha(a.At(0)) && (a.At(0) | 0x20) == (b.At(0) | 0x20);
}

class CopyMoveRun {
public:
    CopyMoveRun(ItemStep step, unsigned flags, SeqOpResult* results) : step_(step), flags_(flags), results_(results) {}

    // Every source into an existing target directory.
    void IntoDirectory(const CmdLineParser& tokens, int first, const PathName& directory) {
        for (int i = first; i < tokens.Count() && !cancelled_; ++i) {
            const StringBuffer& token = tokens.At(i)->text;
            if (HasWildcardInLast(token))
                Matches(token, directory);
            else
                Named(token, directory);
        }
    }

    // The first source to a target that is not an existing directory.
    void ToPath(const StringBuffer& token, const PathName& target) {
        PathName source;
        if (!Session().dirlist->ResolvePath(token, source, true)) {
            Record(Failed(token, target, results_));
            return;
        }
        Record(step_(source, target, flags_, results_));
    }

    int Result() const { return ok_; }

private:
    void Named(const StringBuffer& token, const PathName& directory) {
        PathName source;
        if (!Session().dirlist->ResolvePath(token, source, true)) {
            Record(Failed(token, directory, results_));
            return;
        }
        const PathName target(JoinPath(directory, LastComponent(source)));
        Record(step_(source, target, flags_, results_));
    }

    void Matches(const StringBuffer& token, const PathName& directory) {
        PathName pattern;
        if (!Session().dirlist->ResolvePath(token, pattern, false)) {
            Record(Failed(token, directory, results_));
            return;
        }
        std::vector<WIN32_FIND_DATAA> matches;
        if (FindAll(pattern.c_str(), matches)) {
            // Nothing matched: an error only when the folder itself is missing.
            if (!FileState::Of(ParentOf(pattern).c_str()).IsDirectory()) Record(Failed(token, directory, results_));
            return;
        }
        const StringBuffer folder = ParentOf(pattern);
        for (const WIN32_FIND_DATAA& match : matches) {
            const bool isDirectory = (match.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            if (isDirectory && (!(flags_ & OPT_RECURSIVE) || IsDotEntry(match.cFileName))) continue;
            const PathName source(JoinPath(folder, match.cFileName));
            const PathName target(JoinPath(directory, match.cFileName));
            Record(step_(source, target, flags_, results_));
            if (cancelled_) return;
        }
    }

    void Record(unsigned outcome) {
        if (outcome & OP_CANCELLED) cancelled_ = true;
        if (outcome) ok_ = 0;
    }

    ItemStep step_;
    unsigned flags_;
    SeqOpResult* results_;
    int ok_ = 1;
    bool cancelled_ = false;
};

int CopyOrMove(const StringBuffer& args, const StringBuffer& target, ItemStep step, unsigned flags) {
    RealCmdLineParser tokens(args);
    tokens.AddArgument(Unquoted(target));
    if (tokens.Count() < 2) return 0;
    const int first = ReadOptionTokens(tokens, Const::CopyOptions, ForeignLetter::EndsToken, flags);
    if (tokens.Count() - first < 2) return 0;

    PathName targetPath;
    if (!Session().dirlist->ResolvePath(tokens.ItemText(-1), targetPath, false)) return 0;
    tokens.RemoveArgument(-1);
    return WithResults(flags, [&](SeqOpResult* results) {
        CopyMoveRun run(step, flags, results);
        if (targetPath.IsDirectory())
            run.IntoDirectory(tokens, first, targetPath);
        else
            run.ToPath(tokens.ItemText(first), targetPath);
        return run.Result();
    });
}

}  // namespace

unsigned CopyItem(const PathName& source, const PathName& target, unsigned flags, SeqOpResult* results) {
    if (!source.Exists()) return Failed(source, target, results);
    if (!source.IsDirectory()) {
        const unsigned outcome = CopyOneFile(source, target, flags);
        AddResultLine(results, source, target, outcome);
        return outcome;
    }
    if (!(flags & OPT_RECURSIVE) || IntoItself(source, target)) return Failed(source, target, results);
    return RecursiveCopyDir(source, target, flags, results).Run();
}

unsigned MoveItem(const PathName& source, const PathName& target, unsigned flags, SeqOpResult* results) {
    if (!source.Exists()) return Failed(source, target, results);
    if (source.IsDirectory()) {
        if (IntoItself(source, target)) return Failed(source, target, results);
        if (!SameDrive(source, target)) return RecursiveMoveDir(source, target, flags, results).Run();
    }
    const unsigned outcome = MoveOneFile(source, target, flags);
    AddResultLine(results, source, target, outcome);
    return outcome;
}

int CopyFiles(const StringBuffer& args, const StringBuffer& target) { return CopyOrMove(args, target, CopyItem, 0); }

int MoveFiles(const StringBuffer& args, const StringBuffer& target) {
    return CopyOrMove(args, target, MoveItem, OPT_RECURSIVE);
}

}  // namespace files
