/*
 * Binds the system theme library at run time: construction resolves the entry points and sets the
 * process's theme properties, and the other methods forward to the resolved functions.
 */
#include "dialog/theme_library.h"

#include "base/exceptions.h"
#include "base/loaded_library.h"

namespace {
// STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT
constexpr DWORD kAllowAll = 7;
}  // namespace

ThemeLibrary::ThemeLibrary(UniqueModule module) : module_(std::move(module)) {
    if (!module_ || !api_.Resolve(module_.Get())) throw ThemeNotSupportedError();
    api_.SetThemeAppProperties(kAllowAll);
}

std::unique_ptr<ThemeLibrary> ThemeLibrary::LoadSystem() {
    UniqueModule module = LoadSystemLibrary("UxTheme.dll");
    // A missing module or entry point becomes a null result, so a caller tests a pointer;
    // exceptions of other types still pass through.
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
