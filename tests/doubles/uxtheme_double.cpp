// A theme library for the tests: the eleven entry points a dialog looks for,
// with a theme that is on or off as a test says and a parent background that
// is one known colour, so that themed painting can be seen.  The partial
// build lacks GetWindowTheme.
#include <windows.h>

#define DOUBLE_EXPORT extern "C" __declspec(dllexport)

namespace {

DWORD g_appProperties = 0xFFFFFFFF;
BOOL g_active = FALSE;
int g_textureCalls[8] = {};
int g_parentBackgroundCalls = 0;

}  // namespace

// The colour the parent background is painted in.
#define DOUBLE_PARENT_COLOR RGB(0x20, 0x80, 0xE0)

DOUBLE_EXPORT void WINAPI SetThemeAppProperties(DWORD flags) { g_appProperties = flags; }
DOUBLE_EXPORT BOOL WINAPI IsThemeActive() { return g_active; }
DOUBLE_EXPORT HRESULT WINAPI EnableThemeDialogTexture(HWND, DWORD flags) {
    ++g_textureCalls[flags & 7];
    return S_OK;
}
DOUBLE_EXPORT HANDLE WINAPI OpenThemeData(HWND, LPCWSTR) { return nullptr; }
DOUBLE_EXPORT HRESULT WINAPI CloseThemeData(HANDLE) { return S_OK; }
DOUBLE_EXPORT HRESULT WINAPI GetThemeColor(HANDLE, int, int, int, COLORREF*) { return E_NOTIMPL; }
DOUBLE_EXPORT HRESULT WINAPI DrawThemeBackground(HANDLE, HDC, int, int, const RECT*, const RECT*) { return E_NOTIMPL; }
DOUBLE_EXPORT HRESULT WINAPI DrawThemeParentBackground(HWND child, HDC dc, RECT* area) {
    ++g_parentBackgroundCalls;
    RECT r;
    if (area)
        r = *area;
    else
        GetClientRect(child, &r);
    HBRUSH brush = CreateSolidBrush(DOUBLE_PARENT_COLOR);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    return S_OK;
}
DOUBLE_EXPORT HRESULT WINAPI GetThemeBackgroundContentRect(HANDLE, HDC, int, int, const RECT*, RECT*) {
    return E_NOTIMPL;
}
#ifndef TOV_OMIT_WINDOW_THEME
DOUBLE_EXPORT HANDLE WINAPI GetWindowTheme(HWND) { return nullptr; }
#endif
DOUBLE_EXPORT HRESULT WINAPI SetWindowTheme(HWND, LPCWSTR, LPCWSTR) { return S_OK; }

// --- the tests' side ---
DOUBLE_EXPORT DWORD Double_AppProperties() { return g_appProperties; }
DOUBLE_EXPORT void Double_SetActive(BOOL active) { g_active = active; }
// How many pages got EnableThemeDialogTexture with these flags.
DOUBLE_EXPORT int Double_TextureCalls(DWORD flags) { return g_textureCalls[flags & 7]; }
DOUBLE_EXPORT int Double_ParentBackgroundCalls() { return g_parentBackgroundCalls; }
DOUBLE_EXPORT COLORREF Double_ParentColor() { return DOUBLE_PARENT_COLOR; }
