/*
 * Walks path text from its start one whole character at a time, since only the bytes before a 0x5C
 * show whether it is a separator.
 */
#include "base/path_separators.h"

#include "base/char_class.h"

namespace PathSeparators {

int Next(const char* s, int len, int from) {
    int i = from < 0 ? 0 : from;
    while (i < len && s[i] != '\\') i += CharClass::CharSize(s, len, i);
    return i < len ? i : len;
}

int Last(const char* s, int len) {
    int last = -1;
    for (int i = 0; i < len; i += CharClass::CharSize(s, len, i))
        if (s[i] == '\\') last = i;
    return last;
}

int LastOfEither(const char* s, int len) {
    int last = -1;
    for (int i = 0; i < len; i += CharClass::CharSize(s, len, i))
        if (s[i] == '\\' || s[i] == '/') last = i;
    return last;
}

// For the bytes 0x83 0x5C the last byte matches, but Last steps over the pair and gives -1.
bool EndsWith(const char* s, int len) { return len > 0 && s[len - 1] == '\\' && Last(s, len) == len - 1; }

}  // namespace PathSeparators
