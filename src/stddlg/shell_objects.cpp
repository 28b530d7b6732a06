#include "stddlg/shell_objects.h"

#include <shlwapi.h>

#include "base/string_buffer.h"

std::wstring WideOf(const std::string& text) {
    return StringBuffer(text.c_str(), static_cast<int>(text.size())).ToWide();
}

std::string AnsiOf(const wchar_t* text) { return text ? StringBuffer::FromWide(text).str() : std::string(); }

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
