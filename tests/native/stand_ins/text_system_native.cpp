// Plain stand-ins for the system's text services in the native build: ASCII
// case only, no width mapping, byte-for-unit wide text.  Enough for the
// byte and character logic that the sanitizers and fuzzers examine.
#include "base/text_system.h"

#include <cstring>
#include <cwchar>

#include "base/char_class.h"

namespace text_system {

bool IsReadableText(const char* p) { return p != nullptr; }

int Compare(const char* a, const char* b, bool caseSensitive) {
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (!caseSensitive) {
            if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
            if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        }
        if (x != y || x == 0) return x < y ? -1 : x > y ? 1 : 0;
    }
}

void LowerInPlace(char* s, int length) {
    for (int i = 0; i < length; i += CharClass::CharSize(s, length, i))
        if (s[i] >= 'A' && s[i] <= 'Z') s[i] = static_cast<char>(s[i] - 'A' + 'a');
}

void UpperInPlace(char* s, int length) {
    for (int i = 0; i < length; i += CharClass::CharSize(s, length, i))
        if (s[i] >= 'a' && s[i] <= 'z') s[i] = static_cast<char>(s[i] - 'a' + 'A');
}

int MapWidth(Width, const char* s, char* out, int capacity) {
    int n = static_cast<int>(std::strlen(s)) + 1;
    if (n > capacity) return 0;
    std::memcpy(out, s, static_cast<size_t>(n));
    return n;
}

int ToWide(const char* s, wchar_t* out, int capacity) {
    int n = static_cast<int>(std::strlen(s)) + 1;
    if (!out) return n;
    if (n > capacity) return 0;
    for (int i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(s[i]);
    return n;
}

int FromWide(const wchar_t* text, int length, char* out, int capacity) {
    int n = length >= 0 ? length : static_cast<int>(std::wcslen(text)) + 1;
    if (!out) return n;
    if (n > capacity) return 0;
    for (int i = 0; i < n; ++i) out[i] = static_cast<char>(text[i]);
    return n;
}

// Byte-for-unit wide text is exact for ASCII only.
bool ExactFromWide(const wchar_t* text, int length, std::string& out) {
    const size_t n = length < 0 ? std::wcslen(text) : static_cast<size_t>(length);
    out.clear();
    for (size_t i = 0; i < n; ++i) {
        if (text[i] >= 0x80) return false;
        out += static_cast<char>(text[i]);
    }
    return true;
}

}  // namespace text_system
