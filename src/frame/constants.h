#pragma once
#include <initializer_list>
#include <vector>

#include "base/string_buffer.h"

// The one buffer through which every string-returning export hands back its
// result; the pointer it gives out stays valid until the next such call.
extern StringBuffer ReturnBuffer;
// The shared "no result" value.
extern const StringBuffer EmptyString;

// Fixed texts shared by several subsystems.
namespace Const {
extern const StringBuffer Bang;        // "!"  no menu could be shown
extern const StringBuffer Zero;        // "0"
extern const StringBuffer One;         // "1"
extern const StringBuffer AllFiles;    // "*.*"
extern const StringBuffer Dot;         // "."
extern const StringBuffer NewFolder;   // name of a folder made in the folder chooser
extern const StringBuffer Root;        // "root", a dialog's first page
extern const StringBuffer Ok;          // "OK"
extern const StringBuffer Ng;          // "NG"
extern const StringBuffer Colon;       // ":"
extern const StringBuffer PathNameKey; // "PathName"
}  // namespace Const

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

namespace Const {
extern const OptionLetters CopyOptions;     // "rnNfiu"  COPY, MOVE
extern const OptionLetters RemoveOptions;   // "rnfiug"  REMOVE
extern const OptionLetters MkDirOptions;    // "pn"      MKDIR
extern const OptionLetters RmDirOptions;    // "ifn"     RMDIR
extern const OptionLetters SetAttrOptions;  // "Rn"      SETATTRIBUTE
}  // namespace Const
