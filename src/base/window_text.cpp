#include "base/window_text.h"

#include <cstdio>
#include <vector>

int ReadWindowText(HWND window, StringBuffer& out) {
    if (!window) {
        MessageBoxA(nullptr, "ウィンドウハンドルがNULLのため文字列の取得に失敗", nullptr, MB_OK);
        return 0;
    }
    SetLastError(0);
    int length = GetWindowTextLengthA(window);
    if (length <= 0) {
        DWORD error = GetLastError();
        if (error != 0) {
            char text[128];
            std::snprintf(text, sizeof text, "エラーコード 0x%08lx のため文字列の取得に失敗",
                          static_cast<unsigned long>(error));
            MessageBoxA(nullptr, text, nullptr, MB_OK);
            return 0;
        }
        out.Assign("");
        return 1;
    }
    char local[128];
    std::vector<char> heap;
    char* buffer = local;
    if (length + 1 > static_cast<int>(sizeof local)) {
        heap.resize(static_cast<size_t>(length) + 1);
        buffer = heap.data();
    }
    // The length is an upper bound (it may count a conversion's extra bytes);
    // the copy tells how much text there really is.
    int copied = GetWindowTextA(window, buffer, length + 1);
    if (copied < 0) copied = 0;
    out.Assign(buffer, 0, copied);
    return 1;
}
