#include "stddlg/shell_objects.h"

#include <shlwapi.h>

#include <vector>

std::wstring WideOf(const std::string& text) {
    int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), &out[0], n);
    return out;
}

std::string AnsiOf(const wchar_t* text) {
    if (!text) return std::string();
    int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return std::string();
    std::vector<char> out(static_cast<size_t>(n));
    WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), n, nullptr, nullptr);
    return std::string(out.data());
}

// Through the wide form, so that a name longer than a path buffer is
// neither cut nor overrun.
std::string DisplayNameOf(IShellFolder* folder, LPCITEMIDLIST item, SHGDNF flags) {
    if (!folder || !item) return std::string();
    STRRET ret = {};
    if (FAILED(folder->GetDisplayNameOf(item, flags, &ret))) return std::string();
    LPWSTR wide = nullptr;
    if (FAILED(StrRetToStrW(&ret, item, &wide)) || !wide) return std::string();
    std::string out = AnsiOf(wide);
    CoTaskMemFree(wide);
    return out;
}
