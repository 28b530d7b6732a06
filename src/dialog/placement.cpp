/*
 * Turns a placement word into a mode, a mode into a screen point, and converts positions between
 * character-based units and pixels. PlacementOrigin works in screen coordinates throughout, while
 * MetricsOf supplies the font measures that both conversions take. Coordinates are cut to 16 bits
 * on the way out.
 */
#include "dialog/placement.h"

#include "base/unique_handle.h"

int PlacementMode(const StringBuffer& word) {
    static const struct {
        const char* word;
        int mode;
    } kWords[] = {{"screen", 3}, {"window", 2}, {"center", 1}, {"caret", 4}, {"cursor", 5}};
    for (const auto& w : kWords)
        if (lstrcmpiA(word.c_str(), w.word) == 0) return w.mode;
    return 0;
}

namespace {

// Keeps the low 16 bits and reads them as signed, so a value out of range wraps instead of being
// clamped: 40000 becomes -25536.
int16_t Low16(long value) { return static_cast<int16_t>(static_cast<uint16_t>(value)); }

Point16 Centred(const RECT& area, const RECT& frame) {
    Point16 p;
    // Midpoint of the area less half the frame's width: an area from 100 to 1100 and a frame 400
    // wide give 600 - 200 = 400.
    p.x = Low16(((area.right + area.left) >> 1) - ((frame.right - frame.left) >> 1));
    p.y = Low16(((area.bottom + area.top) >> 1) - ((frame.bottom - frame.top) >> 1));
    return p;
}

}  // namespace

Point16 PlacementOrigin(int mode, HWND frame) {
    // A dialog shown without an owner window is placed against the desktop:
    // the client area of a missing parent would put it off the screen.
    HWND parent = GetParent(frame);
    if (!parent || !IsWindow(parent)) parent = GetDesktopWindow();
    RECT d = {0, 0, 0, 0};
    GetWindowRect(frame, &d);
    RECT p = {0, 0, 0, 0};
    GetClientRect(parent, &p);
    POINT origin = {0, 0};
    ClientToScreen(parent, &origin);
    // A client rectangle starts at 0,0; shifted by its screen origin it can be compared with the
    // frame's window rectangle.
    OffsetRect(&p, origin.x, origin.y);
    Point16 result;
    switch (mode) {
    case 1: {
        RECT s = {0, 0, 0, 0};
        GetWindowRect(GetDesktopWindow(), &s);
        return Centred(s, d);
    }
    case 2:
        result.x = Low16(p.left);
        result.y = Low16(p.top);
        return result;
    case 3: return result;
    case 4: {
        POINT caret = {0, 0};
        GetCaretPos(&caret);
        ClientToScreen(parent, &caret);
        result.x = Low16(caret.x);
        result.y = Low16(caret.y);
        return result;
    }
    case 5: {
        POINT cursor = {0, 0};
        GetCursorPos(&cursor);
        result.x = Low16(cursor.x);
        result.y = Low16(cursor.y);
        return result;
    }
    default: return Centred(p, d);
    }
}

PositionMetrics MetricsOf(HWND frame) {
    PositionMetrics m;
    WindowDc dc(frame);
    TEXTMETRICA tm;
    // When the metrics cannot be had, both stay 0, and PositionToPixels then gives 0,0.
    if (dc && GetTextMetricsA(dc.Get(), &tm)) {
        m.charWidth = tm.tmAveCharWidth;
        m.charHeight = tm.tmHeight;
    }
    return m;
}

Point16 PositionToPixels(Point16 position, const PositionMetrics& metrics) {
    Point16 p;
    p.x = Low16((position.x * metrics.charWidth) >> 2);
    p.y = Low16((position.y * metrics.charHeight) >> 3);
    return p;
}

Point16 PixelsToPosition(Point16 pixels, const PositionMetrics& metrics) {
    Point16 p = pixels;
    // The division drops the remainder, so a round trip may lose a unit: with width 7, position 10
    // becomes 17 pixels, and 17 * 4 / 7 gives 9.
    if (metrics.charWidth) p.x = Low16(pixels.x * 4 / metrics.charWidth);
    if (metrics.charHeight) p.y = Low16(pixels.y * 8 / metrics.charHeight);
    return p;
}
