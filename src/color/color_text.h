#pragma once
#include <windows.h>

#include "base/string_buffer.h"

// The colour text every colour-taking or colour-returning export uses: "#"
// and six hexadecimal digits, red first ("#ff8000" is orange).  Internally
// colours are COLORREF values (0x00BBGGRR).

// "#rrggbb" in lower case.
StringBuffer ColorToText(COLORREF color);
// Reads "#rrggbb": a text not beginning with "#" or shorter than 7 bytes is
// black; a byte that is not a hexadecimal digit counts as 0; bytes after the
// sixth digit are ignored.
COLORREF TextToColor(const char* text);
inline COLORREF TextToColor(const StringBuffer& text) { return TextToColor(text.c_str()); }
