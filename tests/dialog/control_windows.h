#pragma once
// What a control's window shows, read through its own messages.
#include <windows.h>
// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

#include <string>

// A list view's cells in window order: columns first .. first+count-1 of a
// row joined by ",", rows joined by "|".
inline std::string ListViewCells(HWND view, int first, int count) {
    std::string all;
    int rows = static_cast<int>(SendMessageA(view, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < rows; ++i) {
        if (i) all += "|";
        for (int c = first; c < first + count; ++c) {
            char text[128] = "";
            LVITEMA cell = {};
            cell.iSubItem = c;
            cell.pszText = text;
            cell.cchTextMax = sizeof text;
            SendMessageA(view, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&cell));
            all += (c > first ? "," : "") + std::string(text);
        }
    }
    return all;
}

// How a control's parent answers its WM_CTLCOLORSTATIC on an 8x8 white
// bitmap: the brush, the background colour set, a pixel of what the parent
// painted while answering, and the pixel once the brush (if any) fills it.
struct StaticColours {
    HBRUSH brush = nullptr;
    LOGBRUSH logBrush = {};
    COLORREF bk = 0;
    COLORREF painted = 0;
    COLORREF filled = 0;
};

inline StaticColours AskStaticColours(HWND control) {
    StaticColours answer;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, 8, 8};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    answer.brush = reinterpret_cast<HBRUSH>(SendMessageA(
        GetParent(control), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    answer.bk = GetBkColor(dc);
    answer.painted = GetPixel(dc, 1, 1);
    if (answer.brush) {
        GetObjectA(answer.brush, sizeof answer.logBrush, &answer.logBrush);
        FillRect(dc, &all, answer.brush);
    }
    answer.filled = GetPixel(dc, 1, 1);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return answer;
}
