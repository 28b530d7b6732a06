#pragma once
// The system's theme library, loaded at run time: dialogs use it to paint
// pages and static texts on the themed background.  Without it (or with a
// library that lacks any of its entry points) dialogs draw the classic way.
#include <windows.h>
#include <uxtheme.h>

#include <memory>

#include "base/loaded_library.h"
#include "base/unique_handle.h"

// Every entry point is required, looked up in this order.  Only a few are
// called; the others make sure the library is the one we expect.
#define TOV_THEME_ENTRY_POINTS(X)                                                      \
    X(SetThemeAppProperties, decltype(&::SetThemeAppProperties), true)                 \
    X(IsThemeActive, decltype(&::IsThemeActive), true)                                 \
    X(EnableThemeDialogTexture, decltype(&::EnableThemeDialogTexture), true)           \
    X(OpenThemeData, decltype(&::OpenThemeData), true)                                 \
    X(CloseThemeData, decltype(&::CloseThemeData), true)                               \
    X(GetThemeColor, decltype(&::GetThemeColor), true)                                 \
    X(DrawThemeBackground, decltype(&::DrawThemeBackground), true)                     \
    X(DrawThemeParentBackground, decltype(&::DrawThemeParentBackground), true)         \
    X(GetThemeBackgroundContentRect, decltype(&::GetThemeBackgroundContentRect), true) \
    X(GetWindowTheme, decltype(&::GetWindowTheme), true)                               \
    X(SetWindowTheme, decltype(&::SetWindowTheme), true)

TOV_DECLARE_ENTRY_POINTS(ThemeEntryPoints, TOV_THEME_ENTRY_POINTS)

class ThemeLibrary {
public:
    // Takes a loaded theme library and allows themed non-client areas,
    // controls and web content for the process.  Throws
    // ThemeNotSupportedError (the module released) when there is no module
    // or an entry point is missing.
    explicit ThemeLibrary(UniqueModule module);
    ThemeLibrary(const ThemeLibrary&) = delete;
    ThemeLibrary& operator=(const ThemeLibrary&) = delete;

    // "UxTheme.dll" from the system folder only; null when it cannot be used.
    static std::unique_ptr<ThemeLibrary> LoadSystem();

    // Whether themed painting is on now; asked afresh each time, as the user
    // may switch themes while a dialog is shown.
    bool IsActive() const;
    // The themed dialog background for a page (the tab's own inside a tab).
    void EnableDialogTexture(HWND page, bool inTab) const;
    // Paints the part of the parent's background that a child covers.
    bool DrawParentBackground(HWND child, HDC dc, RECT* area) const;

private:
    UniqueModule module_;
    ThemeEntryPoints api_;
};
