/*
 * Holds the option letters of each file operation and reads the leading option tokens of its
 * arguments into flag bits. Each set pairs a string of letters with a list of flags by position,
 * so the two must stay in the same order. ReadOptionTokens looks each letter up in the set it is
 * given and reports where the paths begin.
 */
#include "files/file_op_options.h"

#include "files/file_op_flags.h"

namespace files {

OptionLetters::OptionLetters(const char* letters, std::initializer_list<unsigned> flags)
    : letters_(letters), flags_(flags) {}

bool OptionLetters::Find(char letter, unsigned& flag) const {
    // Zero is ruled out first so that it cannot match a string terminator; flag is left untouched
    // whenever the answer is false.
    const int at = letter ? letters_.FindChar(static_cast<unsigned char>(letter)) : -1;
    if (at < 0 || at >= static_cast<int>(flags_.size())) return false;
    flag = flags_[at];
    return true;
}

// f forces and i confirms whatever the operation does: overwriting for a
// copy, deleting for a removal.
constexpr unsigned kForce = OPT_FORCE_OVERWRITE | OPT_FORCE_DELETE;
constexpr unsigned kConfirm = OPT_CONFIRM_OVERWRITE | OPT_CONFIRM_DELETE;

const OptionLetters CopyOptions("rnNfiu",
                                {OPT_RECURSIVE, OPT_RESULTS, OPT_NO_TO_ALL, kForce, kConfirm, OPT_NEWER_ONLY});
const OptionLetters RemoveOptions("rnfiug",
                                  {OPT_RECURSIVE, OPT_RESULTS, kForce, kConfirm, OPT_NEWER_ONLY, OPT_RECYCLE});
const OptionLetters MkDirOptions("pn", {OPT_RECURSIVE, OPT_RESULTS});
const OptionLetters RmDirOptions("ifn", {OPT_CONFIRM_DELETE, OPT_FORCE_DELETE, OPT_RESULTS});
const OptionLetters SetAttrOptions("Rn", {OPT_RECURSIVE, OPT_RESULTS});

// Flags are only added, so the caller sets the starting value. With RemoveOptions, "/data" has the
// foreign letter d: under IsPath it is the first path, under EndsToken it is an option that adds
// nothing. A lone "-" counts as an option token without letters.
int ReadOptionTokens(const CmdLineParser& tokens, const OptionLetters& set, ForeignLetter foreign, unsigned& flags) {
    const int count = tokens.Count();
    for (int i = 0; i < count; ++i) {
        const StringBuffer& token = tokens.At(i)->text;
        if (!IsOptionToken(token)) return i;
        for (int k = 1; k < token.Length(); ++k) {
            unsigned flag = 0;
            if (!set.Find(token.At(k), flag)) {
                if (foreign == ForeignLetter::IsPath) return i;
                break;
            }
            flags |= flag;
        }
    }
    return count;
}

}  // namespace files
