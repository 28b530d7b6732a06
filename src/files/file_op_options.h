#pragma once
#include "base/cmd_line_parser.h"
#include "frame/constants.h"

namespace files {

// How a token that holds a letter outside the set is taken.
enum class ForeignLetter {
    EndsToken,  // the rest of the token is ignored; the token is still an option token
    IsPath,     // the token is the first path (the letters before it still count)
};

// Reads the leading option tokens (those starting with "-" or "/") of tokens,
// adding the flags of their letters to flags.  Returns the index of the first
// token that is not an option token (the count when there is none).
int ReadOptionTokens(const CmdLineParser& tokens, const OptionLetters& set, ForeignLetter foreign, unsigned& flags);

// The one rule for an option word of the file functions.
inline bool IsOptionToken(const StringBuffer& token) {
    return token.Length() > 0 && (token.At(0) == '-' || token.At(0) == '/');
}

}  // namespace files
