#include "files/path_text.h"

#include "base/char_class.h"

namespace files {

int LastSeparator(const StringBuffer& text) {
    const char* s = text.c_str();
    const int len = text.Length();
    int last = -1;
    for (int i = 0; i < len; i += CharClass::CharSize(s, len, i))
        if (s[i] == '\\') last = i;
    return last;
}

bool EndsWithSeparator(const StringBuffer& text) {
    const int len = text.Length();
    return len > 0 && LastSeparator(text) == len - 1;
}

StringBuffer JoinPath(const StringBuffer& directory, const StringBuffer& name) {
    StringBuffer path(directory.c_str(), directory.Length(), directory.Length() + name.Length() + 2);
    if (!path.IsEmpty() && !EndsWithSeparator(path)) path.AppendChar('\\');
    path.Append(name);
    return path;
}

void SplitLast(const StringBuffer& text, StringBuffer& parent, StringBuffer& last) {
    const int sep = LastSeparator(text);
    StringBuffer whole(text);  // parent or last may be text itself
    if (sep < 0) {
        parent = StringBuffer();
        last = whole;
        return;
    }
    // "C:\x" and "\x" keep the root's separator; "\\server\share\x" ends at the share.
    int cut = sep;
    if ((sep == 2 && whole.At(1) == ':') || sep == 0) cut = sep + 1;
    last = whole.Mid(sep + 1);
    parent = whole.Mid(0, cut);
}

}  // namespace files
