#pragma once
#include <initializer_list>
#include <vector>

#include "base/cmd_line_parser.h"
#include "base/string_buffer.h"

namespace files {

// The option letters of one file operation, each with the flag bits it adds.
// Letters are looked up case-sensitively.
class OptionLetters {
public:
    OptionLetters(const char* letters, std::initializer_list<unsigned> flags);
    // Whether letter belongs to the set; flag receives its bits when it does.
    bool Find(char letter, unsigned& flag) const;
    const StringBuffer& Letters() const { return letters_; }

private:
    StringBuffer letters_;
    std::vector<unsigned> flags_;
};

extern const OptionLetters CopyOptions;     // "rnNfiu"  COPY, MOVE
extern const OptionLetters RemoveOptions;   // "rnfiug"  REMOVE
extern const OptionLetters MkDirOptions;    // "pn"      MKDIR
extern const OptionLetters RmDirOptions;    // "ifn"     RMDIR
extern const OptionLetters SetAttrOptions;  // "Rn"      SETATTRIBUTE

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
