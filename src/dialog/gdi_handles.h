#pragma once
#include <windows.h>

// Move-only owners of the GDI objects a dialog control creates for itself.
// A null handle means none; the owner deletes what it holds.
template <class H, BOOL (WINAPI *Close)(H)>
class GdiOwner {
public:
    GdiOwner() = default;
    explicit GdiOwner(H h) : h_(h) {}
    ~GdiOwner() { Reset(); }
    GdiOwner(const GdiOwner&) = delete;
    GdiOwner& operator=(const GdiOwner&) = delete;
    GdiOwner(GdiOwner&& other) noexcept : h_(other.Release()) {}
    GdiOwner& operator=(GdiOwner&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }

    H Get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    H Release() {
        H h = h_;
        h_ = nullptr;
        return h;
    }
    void Reset(H h = nullptr) {
        if (h_) Close(h_);
        h_ = h;
    }

private:
    H h_ = nullptr;
};

namespace gdi_detail {
inline BOOL WINAPI DeleteFont(HFONT h) { return DeleteObject(h); }
inline BOOL WINAPI DeleteBrush(HBRUSH h) { return DeleteObject(h); }
inline BOOL WINAPI DeleteBitmap(HBITMAP h) { return DeleteObject(h); }
}  // namespace gdi_detail

using UniqueFont = GdiOwner<HFONT, gdi_detail::DeleteFont>;
using UniqueBrush = GdiOwner<HBRUSH, gdi_detail::DeleteBrush>;
using UniqueBitmap = GdiOwner<HBITMAP, gdi_detail::DeleteBitmap>;
using UniqueMemoryDc = GdiOwner<HDC, DeleteDC>;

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
