#pragma once
#include <windows.h>

#include "base/string_buffer.h"
#include "dialog/window_record.h"

// Font style bits of a window record's font spec.
namespace FontStyle {
enum : uint8_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
}

// Builds the record's font from its spec on top of the window's current font
// (height and width stay those of the dialog font), hands it to the window and
// deletes the previous one; clears fontDirty.  dialogFace replaces an empty
// face name.
void ApplyFont(WindowRecord& record, const StringBuffer& dialogFace);
