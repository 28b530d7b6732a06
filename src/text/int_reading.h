#pragma once
#include "base/string_buffer.h"

// Reading integers from macro texts.  Arithmetic is unsigned 32-bit and wraps,
// so any text gives a defined int.

// The decimal form used for every number inside a text: white space is
// skipped, an optional "-" is taken, then decimal digits while they last.  A
// "+" sign is not accepted (gives 0).  When end is given it receives the first
// byte not read.  A null text gives 0.
int ReadDecimalInt(const char* text, const char** end = nullptr);

// The ATOI form: "0x"/"0X" hexadecimal, "0b"/"0B" binary, any other leading
// "0" octal, anything else decimal as ReadDecimalInt.  Reading stops at the
// first byte that is not a digit of the base.
int ReadInteger(const char* text);
inline int ReadInteger(const StringBuffer& text) { return ReadInteger(text.c_str()); }
