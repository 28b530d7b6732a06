#pragma once
// Owners of the shell's objects: interface pointers released once, item-id
// lists freed with the shell's allocator, and the text of a display name.
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "base/unique_handle.h"

template <class T>
class ShellPtr {
public:
    ShellPtr() = default;
    ~ShellPtr() { Reset(); }
    ShellPtr(const ShellPtr&) = delete;
    ShellPtr& operator=(const ShellPtr&) = delete;
    ShellPtr(ShellPtr&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    ShellPtr& operator=(ShellPtr&& other) noexcept {
        if (this != &other) {
            Reset();
            p_ = other.p_;
            other.p_ = nullptr;
        }
        return *this;
    }

    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For the calls that hand out a new reference.
    T** Put() {
        Reset();
        return &p_;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }
    void Reset() {
        if (p_) p_->Release();
        p_ = nullptr;
    }

private:
    T* p_ = nullptr;
};

// An item-id list the shell allocated.
using UniqueIdList = UniqueCoTaskMem<LPITEMIDLIST>;

// The name of an item as the folder gives it, in the ANSI code page, at
// its full length; "" when the folder gives none.
std::string DisplayNameOf(IShellFolder* folder, LPCITEMIDLIST item, SHGDNF flags);
// The same in its wide form, as the system holds it: what a path the library
// acts on or hands out is made from (the ANSI form may be a look-alike).
std::wstring WideDisplayNameOf(IShellFolder* folder, LPCITEMIDLIST item, SHGDNF flags);
// Wide text of an ANSI one and back.
std::wstring WideOf(const std::string& text);
std::string AnsiOf(const wchar_t* text);
