#pragma once
// Separator handling on CP932 path texts: a 0x5C byte that is the second byte
// of a double-byte character is not a separator.
#include "base/string_buffer.h"

namespace files {

// Offset of the last separator of text at a character boundary, or -1.
int LastSeparator(const StringBuffer& text);
bool EndsWithSeparator(const StringBuffer& text);
// directory, one separator (unless it already ends with one), then name.
StringBuffer JoinPath(const StringBuffer& directory, const StringBuffer& name);
// Splits text at its last separator.  The parent keeps its separator when it
// is a root ("C:\"); a text without a separator has an empty parent.
void SplitLast(const StringBuffer& text, StringBuffer& parent, StringBuffer& last);

}  // namespace files
