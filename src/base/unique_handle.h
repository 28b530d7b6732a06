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

struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { CloseHandle(h); }
};

// Threads, events, semaphores, mutexes, mappings: null means none.
using UniqueHandle = UniqueAny<KernelHandleTraits>;

struct RegKeyTraits {
    using Handle = HKEY;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { RegCloseKey(h); }
};

using UniqueRegKey = UniqueAny<RegKeyTraits>;

struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { FindClose(h); }
};

// FindFirstFile searches: INVALID_HANDLE_VALUE means none.
using UniqueFindHandle = UniqueAny<FindHandleTraits>;

// GDI objects (fonts, brushes, bitmaps): null means none.
template <class H>
struct GdiObjectTraits {
    using Handle = H;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { DeleteObject(h); }
};

using UniqueFont = UniqueAny<GdiObjectTraits<HFONT>>;
using UniqueBrush = UniqueAny<GdiObjectTraits<HBRUSH>>;
using UniqueBitmap = UniqueAny<GdiObjectTraits<HBITMAP>>;

// Memory device contexts made with CreateCompatibleDC.
struct MemoryDcTraits {
    using Handle = HDC;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { DeleteDC(h); }
};

using UniqueMemoryDc = UniqueAny<MemoryDcTraits>;

struct FileHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { CloseHandle(h); }
};

// Files, directories and devices opened by CreateFile: INVALID_HANDLE_VALUE
// means none.
using UniqueFile = UniqueAny<FileHandleTraits>;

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

struct MappedViewTraits {
    using Handle = void*;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { UnmapViewOfFile(h); }
};

// Views made with MapViewOfFile.
using UniqueMappedView = UniqueAny<MappedViewTraits>;

// Blocks the COM task allocator made (shell item-id lists, shell strings).
template <class P>
struct CoTaskMemTraits {
    using Handle = P;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { CoTaskMemFree(h); }
};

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
