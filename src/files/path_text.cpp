#include "files/path_text.h"

#include "base/path_separators.h"

namespace files {

int LastSeparator(const StringBuffer& text) { return PathSeparators::Last(text.c_str(), text.Length()); }

bool EndsWithSeparator(const StringBuffer& text) { return PathSeparators::EndsWith(text.c_str(), text.Length()); }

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
