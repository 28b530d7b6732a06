#include "window_shot.h"

namespace host {
namespace {

struct ScreenDc {
    ScreenDc() : dc(GetDC(nullptr)) {}
    ~ScreenDc() {
        if (dc) ReleaseDC(nullptr, dc);
    }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC dc;
};

struct MemoryDc {
    explicit MemoryDc(HDC like) : dc(CreateCompatibleDC(like)) {}
    ~MemoryDc() {
        if (dc) DeleteDC(dc);
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    HDC dc;
};

struct Bitmap {
    explicit Bitmap(HBITMAP b) : bitmap(b) {}
    ~Bitmap() {
        if (bitmap) DeleteObject(bitmap);
    }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    HBITMAP bitmap;
};

struct Selection {
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~Selection() {
        if (old_) SelectObject(dc_, old_);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace

RgbImage CaptureWindow(HWND window) {
    RgbImage image;
    RECT r;
    if (!IsWindow(window) || !GetWindowRect(window, &r)) return image;
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return image;
    ScreenDc screen;
    if (!screen.dc) return image;
    MemoryDc memory(screen.dc);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // top down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Bitmap bitmap(CreateDIBSection(screen.dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory.dc || !bitmap.bitmap || !bits) return image;
    {
        Selection select(memory.dc, bitmap.bitmap);
        if (!BitBlt(memory.dc, 0, 0, w, h, screen.dc, r.left, r.top, SRCCOPY)) return image;
        GdiFlush();
    }
    image.width = w;
    image.height = h;
    image.rgb.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    const uint8_t* bgrx = static_cast<const uint8_t*>(bits);
    for (size_t i = 0, n = static_cast<size_t>(w) * static_cast<size_t>(h); i < n; ++i) {
        image.rgb[i * 3] = bgrx[i * 4 + 2];
        image.rgb[i * 3 + 1] = bgrx[i * 4 + 1];
        image.rgb[i * 3 + 2] = bgrx[i * 4];
    }
    return image;
}

}  // namespace host
