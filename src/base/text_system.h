#pragma once
#include <string>

// The few places where text handling asks the system: whether a caller's
// pointer can be read, the locale's comparison, case and width mapping, and
// code-page conversion.  They live in one file so that a native build of the
// text core (for sanitizers and fuzzers) can put plain stand-ins in its place.
namespace text_system {

// True when p is a readable C string (the null test plus a probe of the first byte).
bool IsReadableText(const char* p);
// The locale's order of two texts (lstrcmp): < 0, 0 or > 0.
int Compare(const char* a, const char* b, bool caseSensitive);
// Case mapping of length bytes in place, as the system maps them.
void LowerInPlace(char* s, int length);
void UpperInPlace(char* s, int length);

enum class Width { kHankaku, kZenkakuHira, kZenkakuKata };
// Width mapping of the zero-terminated s into out (capacity bytes, room for
// the terminator included): the bytes written with the terminator, or 0 when
// the result does not fit.
int MapWidth(Width width, const char* s, char* out, int capacity);

// Code page 932 to UTF-16 of the zero-terminated s, terminator included;
// with a null out, the number of units needed.
int ToWide(const char* s, wchar_t* out, int capacity);
// UTF-16 to code page 932; length -1 for a zero-terminated text.  With a null
// out, the number of bytes needed.
int FromWide(const wchar_t* text, int length, char* out, int capacity);
// UTF-16 to the code page exactly (length -1: zero-terminated): false when a
// character has no code of its own there, since the plain conversion would
// write "?" or a look-alike ("\" for U+00A5) that names another file.
bool ExactFromWide(const wchar_t* text, int length, std::string& out);

}  // namespace text_system
