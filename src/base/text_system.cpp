/*
 * Thin wrappers hand text to the Win32 ANSI calls and return their results unchanged, so a failed
 * conversion shows as 0. Only the exact conversion adds logic: it measures, converts, converts
 * back and compares, leaving its output empty whenever it answers false. No state is kept between
 * calls.
 */
#include "base/text_system.h"

#include <windows.h>

#include <cwchar>

namespace text_system {

bool IsReadableText(const char* p) { return p != nullptr && !IsBadStringPtrA(p, 1); }

int Compare(const char* a, const char* b, bool caseSensitive) {
    return caseSensitive ? lstrcmpA(a, b) : lstrcmpiA(a, b);
}

void LowerInPlace(char* s, int length) {
    // A negative length cast to DWORD would become a huge count and run past the buffer.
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
    // Capacity 0 turns the call into a size query.
    return MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, s, -1, out, out ? capacity : 0);
}

int FromWide(const wchar_t* text, int length, char* out, int capacity) {
    return WideCharToMultiByte(CP_ACP, 0, text, length, out, out ? capacity : 0, nullptr, nullptr);
}

bool ExactFromWide(const wchar_t* text, int length, std::string& out) {
    const size_t n = length < 0 ? std::wcslen(text) : static_cast<size_t>(length);
    out.clear();
    size_t i = 0;
    while (i < n && text[i] < 0x80) ++i;
    // Empty text also ends here as a success; the calls below fail on a length of 0.
    if (i == n) {  // plain ASCII, the common case, needs no conversion call
        out.assign(text, text + n);
        return true;
    }
    // Keeps the unit count, and the byte count made from it, within int.
    if (n > 0x7FFFFFF) return false;
    const int units = static_cast<int>(n);
    BOOL usedDefault = FALSE;
    const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, units, nullptr, 0, nullptr, &usedDefault);
    if (bytes <= 0 || usedDefault) return false;
    out.resize(static_cast<size_t>(bytes));
    if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, units, &out[0], bytes, nullptr, &usedDefault) !=
            bytes ||
        usedDefault) {
        out.clear();
        return false;
    }
    // Read back: only text that returns unchanged is the same name.
    std::wstring back(n, L'\0');
    // Two kanji give 4 bytes and must come back as the same 2 units.
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, out.data(), bytes, &back[0], units) != units ||
        back.compare(0, n, text, n) != 0) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace text_system
