#pragma once
#include "base/string_buffer.h"

// The last n bytes (RightBytes) or characters (RightChars) of text: the whole
// text when n exceeds it, "" when n is negative or 0.
StringBuffer RightBytes(const StringBuffer& text, int n);
StringBuffer RightChars(const StringBuffer& text, int n);
