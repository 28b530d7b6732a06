#pragma once
#include <windows.h>
// windows.h first: objbase.h needs its types.
#include <objbase.h>

#include "base/process_state.h"

// One move-only owner per handle kind.  Traits give the handle type, its
// "no handle" value and how to close it.
template <class Traits>
class UniqueAny {
public:
    using Handle = typename Traits::Handle;

    UniqueAny() = default;
    explicit UniqueAny(Handle h) : h_(h) {}
    ~UniqueAny() { Reset(); }
    UniqueAny(const UniqueAny&) = delete;
    UniqueAny& operator=(const UniqueAny&) = delete;
    UniqueAny(UniqueAny&& other) noexcept : h_(other.Release()) {}
    UniqueAny& operator=(UniqueAny&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }

    Handle Get() const { return h_; }
    explicit operator bool() const { return h_ != Traits::Invalid(); }
    // For calls that hand a new handle back through an out-parameter; the
    // handle held so far is closed first.
    Handle* Put() {
        Reset();
        return &h_;
    }
    Handle Release() {
        Handle h = h_;
        h_ = Traits::Invalid();
        return h;
    }
    void Reset(Handle h = Traits::Invalid()) {
        if (h_ != Traits::Invalid()) Traits::Close(h_);
        h_ = h;
    }

private:
    Handle h_ = Traits::Invalid();
};

// Traits of the kinds that one call closes: "no handle" is null
// (NullTraits) or INVALID_HANDLE_VALUE (InvalidValueTraits).
template <class H, auto CloseFn>
struct NullTraits {
    using Handle = H;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { CloseFn(h); }
};

template <auto CloseFn>
struct InvalidValueTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { CloseFn(h); }
};

// Threads, events, semaphores, mutexes, mappings: null means none.
using UniqueHandle = UniqueAny<NullTraits<HANDLE, &CloseHandle>>;
using UniqueRegKey = UniqueAny<NullTraits<HKEY, &RegCloseKey>>;
// FindFirstFile searches: INVALID_HANDLE_VALUE means none.
using UniqueFindHandle = UniqueAny<InvalidValueTraits<&FindClose>>;
// Files, directories and devices opened by CreateFile: INVALID_HANDLE_VALUE
// means none.
using UniqueFile = UniqueAny<InvalidValueTraits<&CloseHandle>>;
// GDI objects (fonts, brushes, bitmaps).
using UniqueFont = UniqueAny<NullTraits<HFONT, &DeleteObject>>;
using UniqueBrush = UniqueAny<NullTraits<HBRUSH, &DeleteObject>>;
using UniqueBitmap = UniqueAny<NullTraits<HBITMAP, &DeleteObject>>;
// Memory device contexts made with CreateCompatibleDC.
using UniqueMemoryDc = UniqueAny<NullTraits<HDC, &DeleteDC>>;
// Views made with MapViewOfFile.
using UniqueMappedView = UniqueAny<NullTraits<void*, &UnmapViewOfFile>>;
// Blocks the COM task allocator made (shell item-id lists, shell strings).
template <class P>
using UniqueCoTaskMem = UniqueAny<NullTraits<P, &CoTaskMemFree>>;

struct ModuleTraits {
    using Handle = HMODULE;
    static Handle Invalid() { return nullptr; }
    // While the process ends, the library may already be gone and freeing
    // it from DllMain is not allowed: the system unloads everything anyway.
    static void Close(Handle h) {
        if (!ProcessEnding()) FreeLibrary(h);
    }
};

// Libraries loaded at run time (LoadLibrary): null means none.
using UniqueModule = UniqueAny<ModuleTraits>;

// Menus made with CreateMenu/CreatePopupMenu.  DestroyMenu would also destroy
// every sub-menu, which has an owner of its own (and may be this very menu):
// the items are taken out first.
struct MenuTraits {
    using Handle = HMENU;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) {
        while (GetMenuItemCount(h) > 0 && RemoveMenu(h, 0, MF_BYPOSITION)) {
        }
        DestroyMenu(h);
    }
};

using UniqueMenu = UniqueAny<MenuTraits>;

// A device context borrowed with GetDC, given back with ReleaseDC.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// An object selected into a device context for a scope; the one it replaced
// is selected back at the end, before either may be deleted.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(dc && object ? SelectObject(dc, object) : nullptr) {}
    ~SelectedObject() {
        if (previous_) SelectObject(dc_, previous_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};
