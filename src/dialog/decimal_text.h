#pragma once
// Numbers inside dialog texts: leading white space, an optional "-", decimal
// digits (wrapping at 32 bits); anything else reads as 0.
int ReadDecimal(const char* text);
