/*
 * Creates directories, for one path or for every path in an argument text. MakeDirectories
 * resolves each path token and passes it to MakeDirectory, which goes down the path level by level
 * when parents are wanted.
 */
#include "files/make_dir.h"

#include <windows.h>

#include "base/char_class.h"
#include "base/dir_list.h"
#include "files/file_op_flags.h"
#include "files/file_op_paths.h"
#include "files/file_op_run.h"

namespace files {

namespace {

unsigned MakeOne(const char* path) {
    const FileState state = FileState::Of(path);
    // A file already holding the name is a failure; only a directory there counts as done.
    if (state.Exists()) return state.IsDirectory() ? 0 : OP_FAILED;
    return CreateDirectoryA(path, nullptr) ? 0 : OP_FAILED;
}

}  // namespace

unsigned MakeDirectory(const PathName& path, bool parents) {
    if (parents) {
        // Every level below the root (a drive root or a network share).
        const char* s = path.c_str();
        const int len = path.Length();
        // Steps by whole characters, so that a trail byte equal to the backslash does not split a
        // name. With a root length of 3, C:\a\b makes C:\a at offset 4, and the last call makes
        // C:\a\b.
        for (int i = path.RootLength(); i < len; i += CharClass::CharSize(s, len, i)) {
            if (s[i] != '\\') continue;
            if (MakeOne(path.Mid(0, i).c_str())) return OP_FAILED;
        }
    }
    return MakeOne(path.c_str());
}

int MakeDirectories(const DirList& dirs, ResultsSlot& slot, const StringBuffer& args) {
    return RunPathOperation(
        slot, args, MkDirOptions, [&](const CmdLineParser& tokens, int first, unsigned flags, SeqOpResult* results) {
            int ok = 1;
            for (int i = first; i < tokens.Count(); ++i) {
                const StringBuffer& token = tokens.At(i)->text;
                PathName path;
                const bool resolved = dirs.ResolvePath(token, path, false) != 0;
                const unsigned outcome = resolved ? MakeDirectory(path, (flags & OPT_RECURSIVE) != 0) : OP_FAILED;
                AddResultLine(results, resolved ? StringBuffer(path) : token, StringBuffer(), outcome);
                // One failed path turns the result to 0, but the remaining paths are still tried.
                if (outcome) ok = 0;
            }
            return ok;
        });
}

}  // namespace files
