#include "files/copy_move.h"

#include <vector>

#include "base/char_class.h"
#include "base/cmd_line_parser.h"
#include "base/dir_list.h"
#include "base/text_system.h"
#include "base/unique_handle.h"
#include "files/file_op_flags.h"
#include "files/file_op_options.h"
#include "files/file_op_run.h"
#include "files/file_op_paths.h"
#include "files/path_text.h"
#include "files/overwrite_check.h"
#include "files/recursive_copy.h"
#include "files/seq_op_result.h"
#include "files/sequential_op.h"

namespace files {

namespace {

using ItemStep = unsigned (*)(const PathName&, const std::wstring&, unsigned, SeqOpResult*);

unsigned Failed(const StringBuffer& source, const StringBuffer& target, SeqOpResult* results) {
    AddResultLine(results, source, target, OP_FAILED);
    return OP_FAILED;
}

unsigned Failed(const StringBuffer& source, const std::wstring& target, SeqOpResult* results) {
    return Failed(source, results ? ShownOrEmpty(target) : StringBuffer(), results);
}

// The line of one item, its target shown as it is after the step.
unsigned Reported(const StringBuffer& source, const std::wstring& target, unsigned outcome, SeqOpResult* results) {
    if (results) AddResultLine(results, source, ShownOrEmpty(target), outcome);
    return outcome;
}

// A directory cannot go into itself or into its own subtree, however the
// target is spelt: the walk would never end.
bool IntoItself(const PathName& source, const std::wstring& target) { return IsSameOrInside(target, Wide(source)); }

// Both paths begin with one drive letter (a UNC path is on none).
bool SameDrive(const StringBuffer& a, const std::wstring& b) {
    return CharClass::IsAlpha(a.At(0)) && !b.empty() && static_cast<wchar_t>(a.At(0) | 0x20) == (b[0] | 0x20);
}

// The name an item named by the caller keeps at its target: the last
// component as written, unless that is the short name the library hands out
// for an entry whose own name code page 932 cannot write; then its own name.
std::wstring KeptName(const PathName& source) {
    const StringBuffer last = LastComponent(source);
    if (last.FindChar('~') >= 0) {
        WIN32_FIND_DATAW found;
        UniqueFindHandle find(FindFirstFileW(Wide(source).c_str(), &found));
        std::string exact;
        if (find && !text_system::ExactFromWide(found.cFileName, -1, exact)) return found.cFileName;
    }
    return Wide(last);
}

// Every source into an existing target directory, each under its own name;
// the token loop and its wildcard expansion are the shared driver's.
class IntoDirectoryOp : public SequentialOp {
public:
    IntoDirectoryOp(const DirList& dirs, const CmdLineParser& tokens, int first, SeqOpResult* results, ItemStep step,
                    unsigned flags, const PathName& directory)
        : SequentialOp(dirs, tokens, first, results),
          step_(step),
          flags_(flags),
          directory_(directory),
          directoryWide_(Wide(directory)) {}

protected:
    // Matched folders go along only in a recursive run.
    bool Filter(const WIN32_FIND_DATAA& match) const override {
        const bool isDirectory = (match.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        return !isDirectory || ((flags_ & OPT_RECURSIVE) && !IsDotEntry(match.cFileName));
    }
    unsigned Apply(const PathName& source) override {
        const std::wstring* matched = MatchedName();
        const std::wstring target = JoinWide(directoryWide_, matched ? *matched : KeptName(source));
        return step_(source, target, flags_, results());
    }
    void ReportUnfound(const StringBuffer& token) const override { Failed(token, directory_, results()); }

private:
    ItemStep step_;
    unsigned flags_;
    const PathName& directory_;
    const std::wstring directoryWide_;
};

// The first source to a target that is not an existing directory.
int ToPath(const DirList& dirs, const StringBuffer& token, const PathName& target, ItemStep step, unsigned flags,
           SeqOpResult* results) {
    PathName source;
    if (!dirs.ResolvePath(token, source, true)) {
        Failed(token, target, results);
        return 0;
    }
    return step(source, Wide(target), flags, results) == 0 ? 1 : 0;
}

int CopyOrMove(const DirList& dirs, ResultsSlot& slot, const StringBuffer& args, const StringBuffer& target,
               ItemStep step, unsigned flags) {
    RealCmdLineParser tokens(args);
    tokens.AddArgument(Unquoted(target));
    if (tokens.Count() < 2) return 0;
    const int first = ReadOptionTokens(tokens, CopyOptions, ForeignLetter::EndsToken, flags);
    if (tokens.Count() - first < 2) return 0;

    PathName targetPath;
    if (!dirs.ResolvePath(tokens.ItemText(-1), targetPath, false)) return 0;
    tokens.RemoveArgument(-1);
    return WithResults(slot, flags, [&](SeqOpResult* results) {
        if (targetPath.IsDirectory())
            return IntoDirectoryOp(dirs, tokens, first, results, step, flags, targetPath).Run();
        return ToPath(dirs, tokens.ItemText(first), targetPath, step, flags, results);
    });
}

}  // namespace

unsigned CopyItem(const PathName& source, const std::wstring& target, unsigned flags, SeqOpResult* results) {
    if (!source.Exists()) return Failed(source, target, results);
    if (!source.IsDirectory()) return Reported(source, target, CopyOneFile(Wide(source), target, flags), results);
    if (!(flags & OPT_RECURSIVE) || IntoItself(source, target)) return Failed(source, target, results);
    return RecursiveCopyDir(source, target, flags, results).Run();
}

unsigned MoveItem(const PathName& source, const std::wstring& target, unsigned flags, SeqOpResult* results) {
    if (!source.Exists()) return Failed(source, target, results);
    if (source.IsDirectory()) {
        if (IntoItself(source, target)) return Failed(source, target, results);
        if (!SameDrive(source, target)) return RecursiveMoveDir(source, target, flags, results).Run();
    }
    return Reported(source, target, MoveOneFile(Wide(source), target, flags), results);
}

int CopyFiles(const DirList& dirs, ResultsSlot& slot, const StringBuffer& args, const StringBuffer& target) {
    return CopyOrMove(dirs, slot, args, target, CopyItem, 0);
}

int MoveFiles(const DirList& dirs, ResultsSlot& slot, const StringBuffer& args, const StringBuffer& target) {
    return CopyOrMove(dirs, slot, args, target, MoveItem, OPT_RECURSIVE);
}

}  // namespace files
