#pragma once
#include "base/string_buffer.h"

// White space is tab, line feed, vertical tab, form feed, carriage return and
// space; none of them is ever a byte of a double-byte character.

// The text without its leading white space.
StringBuffer TrimLeft(const StringBuffer& text);
// The text without its trailing white-space characters.  Character boundaries
// are found from the start of the text, so a double-byte character is never
// cut and a space after one is trimmed whatever its trail byte is.
StringBuffer TrimRight(const StringBuffer& text);
