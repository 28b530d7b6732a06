#include "frame/constants.h"

StringBuffer ReturnBuffer(2);
const StringBuffer EmptyString("");

namespace Const {
const StringBuffer Bang("!");
const StringBuffer Zero("0");
const StringBuffer One("1");
const StringBuffer AllFiles("*.*");
const StringBuffer Dot(".");
const StringBuffer NewFolder("新しいフォルダ");
const StringBuffer Root("root");
const StringBuffer Ok("OK");
const StringBuffer Ng("NG");
const StringBuffer Colon(":");
const StringBuffer PathNameKey("PathName");
}  // namespace Const

OptionLetters::OptionLetters(const char* letters, std::initializer_list<unsigned> flags)
    : letters_(letters), flags_(flags) {}

bool OptionLetters::Find(char letter, unsigned& flag) const {
    const int at = letter ? letters_.FindChar(static_cast<unsigned char>(letter)) : -1;
    if (at < 0 || at >= static_cast<int>(flags_.size())) return false;
    flag = flags_[at];
    return true;
}

namespace Const {
const OptionLetters CopyOptions("rnNfiu", {0x80000000u, 0x40000000u, 0x20000000u, 0x00000204u, 0x00000101u, 0x00000002u});
const OptionLetters RemoveOptions("rnfiug", {0x80000000u, 0x40000000u, 0x00000204u, 0x00000101u, 0x00000002u, 0x00000400u});
const OptionLetters MkDirOptions("pn", {0x80000000u, 0x40000000u});
const OptionLetters RmDirOptions("ifn", {0x00000100u, 0x00000200u, 0x40000000u});
const OptionLetters SetAttrOptions("Rn", {0x80000000u, 0x40000000u});
}  // namespace Const
