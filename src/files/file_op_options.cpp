#include "files/file_op_options.h"

namespace files {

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
