#pragma once
// The one place that decides where a CP932 path text has its separators:
// a 0x5C byte that is the second byte of a double-byte character is part of
// that character, not a "\".  Every path helper of the library asks here, so
// that the rule holds everywhere at once.
#include <string>

namespace PathSeparators {

// Offset of the next separator at a character boundary at or after from, or len.
int Next(const char* s, int len, int from);
// Offset of the last separator at a character boundary, or -1.
int Last(const char* s, int len);
// Offset of the last "\" or "/" at a character boundary, or -1 (for names
// the file dialogs take, which accept either).
int LastOfEither(const char* s, int len);
// Whether the last byte is a separator that starts a character of its own.
bool EndsWith(const char* s, int len);
inline bool EndsWith(const std::string& s) { return EndsWith(s.data(), static_cast<int>(s.size())); }

}  // namespace PathSeparators
