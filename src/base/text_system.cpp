#include "base/text_system.h"

#include <windows.h>

namespace text_system {

bool IsReadableText(const char* p) { return p != nullptr && !IsBadStringPtrA(p, 1); }

int Compare(const char* a, const char* b, bool caseSensitive) { return caseSensitive ? lstrcmpA(a, b) : lstrcmpiA(a, b); }

void LowerInPlace(char* s, int length) {
    if (length > 0) CharLowerBuffA(s, static_cast<DWORD>(length));
}

void UpperInPlace(char* s, int length) {
    if (length > 0) CharUpperBuffA(s, static_cast<DWORD>(length));
}

int MapWidth(Width width, const char* s, char* out, int capacity) {
    DWORD flags = width == Width::kHankaku       ? LCMAP_HALFWIDTH | LCMAP_KATAKANA
                  : width == Width::kZenkakuHira ? LCMAP_FULLWIDTH | LCMAP_HIRAGANA
                                                 : LCMAP_FULLWIDTH | LCMAP_KATAKANA;
    return LCMapStringA(LOCALE_USER_DEFAULT, flags, s, -1, out, capacity);
}

int ToWide(const char* s, wchar_t* out, int capacity) {
    return MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, s, -1, out, out ? capacity : 0);
}

int FromWide(const wchar_t* text, int length, char* out, int capacity) {
    return WideCharToMultiByte(CP_ACP, 0, text, length, out, out ? capacity : 0, nullptr, nullptr);
}

}  // namespace text_system
