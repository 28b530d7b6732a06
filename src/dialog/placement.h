#pragma once
#include <windows.h>

#include <cstdint>

#include "base/string_buffer.h"

// Where a dialog frame is placed, and the units of its position.

// The placement mode of a word ("screen", "window", "center", "caret",
// "cursor", compared without regard to case); 0 for anything else.
int PlacementMode(const StringBuffer& word);

struct Point16 {
    int16_t x = 0;
    int16_t y = 0;
};

// The screen point a placement mode measures from, for a frame window whose
// parent is the dialog's owner.
Point16 PlacementOrigin(int mode, HWND frame);

// Position units: a quarter of the average character width and an eighth of
// the character height of the frame window's device context.
struct PositionMetrics {
    int charWidth = 0;
    int charHeight = 0;
};
PositionMetrics MetricsOf(HWND frame);
Point16 PositionToPixels(Point16 position, const PositionMetrics& metrics);
// Zero metrics leave the value unchanged rather than divide by zero.
Point16 PixelsToPosition(Point16 pixels, const PositionMetrics& metrics);
