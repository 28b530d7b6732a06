#pragma once
#include <windows.h>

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
    static void Close(Handle h) { FreeLibrary(h); }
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
