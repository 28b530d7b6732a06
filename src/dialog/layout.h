#pragma once
#include <cstdint>

class DlgPage;

// Lays a page out on the character grid: every control gets its cell, and the
// page its item count, template size, layout width and layout height.
//
// Controls fill rows of the current column from the left; a control that does
// not fit (or asks for width 0) takes the rest of the row and closes it; width
// 0xFFFF asks for half the free width.  NEWCOLUMN starts a column one grid
// unit to the right of the band so far; NEWPAGE starts a band below the
// tallest column.  All arithmetic is 16-bit unsigned.
//
// Returns (layout height << 16) | layout width, or 0 when the page is being
// laid out already (a page that hosts itself through FRAME, GROUP or TAB).
uint32_t LayoutPage(DlgPage& page);
