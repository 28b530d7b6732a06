#include "text_codec.h"

#include <windows.h>

#include <climits>

namespace host {

namespace {

bool ToWide(unsigned codePage, DWORD flags, std::string_view in, std::wstring& out) {
    out.clear();
    if (in.empty()) return true;
    if (in.size() > INT_MAX) return false;
    int n = MultiByteToWideChar(codePage, flags, in.data(), static_cast<int>(in.size()), nullptr, 0);
    if (n <= 0) return false;
    out.resize(n);
    return MultiByteToWideChar(codePage, flags, in.data(), static_cast<int>(in.size()), out.data(), n) == n;
}

// Strict: a character without a code page 932 form is an error, not a '?'.
bool FromWideStrict(std::wstring_view in, std::string& out) {
    out.clear();
    if (in.empty()) return true;
    if (in.size() > INT_MAX) return false;
    BOOL usedDefault = FALSE;
    int n = WideCharToMultiByte(kLibraryCodePage, WC_NO_BEST_FIT_CHARS, in.data(), static_cast<int>(in.size()), nullptr,
                                0, nullptr, &usedDefault);
    if (n <= 0 || usedDefault) return false;
    out.resize(n);
    n = WideCharToMultiByte(kLibraryCodePage, WC_NO_BEST_FIT_CHARS, in.data(), static_cast<int>(in.size()), out.data(),
                            n, nullptr, &usedDefault);
    return n == static_cast<int>(out.size()) && !usedDefault;
}

std::string FromWideUtf8(std::wstring_view in) {
    std::string out;
    if (in.empty() || in.size() > INT_MAX) return out;
    int n = WideCharToMultiByte(CP_UTF8, 0, in.data(), static_cast<int>(in.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return out;
    out.resize(n);
    WideCharToMultiByte(CP_UTF8, 0, in.data(), static_cast<int>(in.size()), out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace

bool Utf8ToCp932(std::string_view utf8, std::string& out) {
    std::wstring wide;
    if (!ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, wide)) return false;
    return FromWideStrict(wide, out);
}

bool WideToCp932(std::wstring_view wide, std::string& out) { return FromWideStrict(wide, out); }

std::string Cp932ToUtf8(std::string_view cp932) {
    std::wstring wide;
    ToWide(kLibraryCodePage, 0, cp932, wide);
    return FromWideUtf8(wide);
}

std::string WideToUtf8(std::wstring_view wide) { return FromWideUtf8(wide); }

std::wstring Utf8ToWide(std::string_view utf8) {
    std::wstring wide;
    ToWide(CP_UTF8, 0, utf8, wide);
    return wide;
}

}  // namespace host
