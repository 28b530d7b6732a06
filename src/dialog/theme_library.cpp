#include "dialog/theme_library.h"

#include "base/exceptions.h"

#ifndef LOAD_LIBRARY_SEARCH_SYSTEM32
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800
#endif

namespace {
// STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT
constexpr DWORD kAllowAll = 7;
}  // namespace

ThemeLibrary::ThemeLibrary(UniqueModule module) : module_(std::move(module)) {
    if (!module_ || !api_.Resolve(module_.Get())) throw ThemeNotSupportedError();
    api_.SetThemeAppProperties(kAllowAll);
}

std::unique_ptr<ThemeLibrary> ThemeLibrary::LoadSystem() {
    // A system library: a file of that name in the current directory or
    // beside the editor is never taken for it.
    DWORD previous = 0;
    BOOL changed = SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous);
    UniqueModule module(LoadLibraryExA("UxTheme.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    if (changed) SetThreadErrorMode(previous, nullptr);
    try {
        return std::make_unique<ThemeLibrary>(std::move(module));
    } catch (const ThemeNotSupportedError&) {
        return nullptr;
    }
}

bool ThemeLibrary::IsActive() const { return api_.IsThemeActive() != FALSE; }

void ThemeLibrary::EnableDialogTexture(HWND page, bool inTab) const {
    api_.EnableThemeDialogTexture(page, inTab ? ETDT_ENABLETAB : ETDT_ENABLE);
}

bool ThemeLibrary::DrawParentBackground(HWND child, HDC dc, RECT* area) const {
    return SUCCEEDED(api_.DrawThemeParentBackground(child, dc, area));
}
