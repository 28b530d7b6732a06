/*
 * Turns shell items into display names and converts text between the ANSI and wide forms.
 * DisplayNameOf narrows what WideDisplayNameOf returns, so both give an empty string for a null
 * folder or item and for a failed shell call.
 */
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
    const std::wstring wide = WideDisplayNameOf(folder, item, flags);
    return wide.empty() ? std::string() : AnsiOf(wide.c_str());
}

std::wstring WideDisplayNameOf(IShellFolder* folder, LPCITEMIDLIST item, SHGDNF flags) {
    if (!folder || !item) return std::wstring();
    STRRET ret = {};
    if (FAILED(folder->GetDisplayNameOf(item, flags, &ret))) return std::wstring();
    UniqueCoTaskMem<LPWSTR> wide;
    // StrRetToStrW also frees a string that the STRRET owns; its own result comes from the COM
    // task allocator, hence the UniqueCoTaskMem owner.
    if (FAILED(StrRetToStrW(&ret, item, wide.Put())) || !wide) return std::wstring();
    return std::wstring(wide.Get());
}
