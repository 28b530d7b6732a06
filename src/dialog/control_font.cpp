/*
 * Gives a control's window a font made from the style bits and face name of its record.
 */
#include "dialog/control_font.h"

#include <cstring>

void ApplyFont(WindowRecord& record, const StringBuffer& dialogFace) {
    HWND hwnd = record.Window();
    // Without a window nothing is done and fontDirty keeps its value.
    if (!hwnd) return;
    LOGFONTA lf;
    std::memset(&lf, 0, sizeof lf);
    HFONT current = reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0));
    // WM_GETFONT answers null for a window that uses the system font, so a stock font supplies the
    // measurements.
    if (!current) current = static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT));
    GetObjectA(current, sizeof lf, &lf);
    lf.lfWeight = (record.fontStyle & FontStyle::Bold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (record.fontStyle & FontStyle::Italic) ? TRUE : FALSE;
    lf.lfUnderline = (record.fontStyle & FontStyle::Underline) ? TRUE : FALSE;
    lf.lfStrikeOut = (record.fontStyle & FontStyle::StrikeOut) ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    const StringBuffer& face = record.faceName.IsEmpty() ? dialogFace : record.faceName;
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    // At most 31 bytes are copied; the zeroed last byte ends the name.
    std::strncpy(lf.lfFaceName, face.c_str(), sizeof lf.lfFaceName - 1);
    UniqueFont font(CreateFontIndirectA(&lf));
    if (font) {
        // The window lets go of the old font before it is deleted.
        SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
        record.font = std::move(font);
    }
    // Cleared even when no font could be created; the window and record then keep the old one.
    record.fontDirty = false;
}
