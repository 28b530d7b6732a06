// A picture-format plug-in for the tests: it recognises BMP and PNG files by
// their headers and reads size, densities and depth from them (and, for PNG,
// the first tEXt chunk as the text information).  It decodes no pixels.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Answers a host's questions about BMP and PNG pictures from header bytes alone. IsSupported
// judges a block of memory the host has read, while GetPictureInfo opens the file itself, reads
// one block at the given offset and fills the host's structure. Both rely on the same two
// signature checks, whose minimum sizes also keep the fixed header offsets inside the data. The
// call counter and the misbehaviour mode are the only state kept between calls.
#define DOUBLE_EXPORT extern "C" __declspec(dllexport)

namespace {

#pragma pack(push, 1)
// Shared with the caller byte for byte, hence the packing: info starts at offset 22, and the
// structure takes 26 bytes with 4-byte handles or 30 with 8-byte ones.
struct PictureInfo {
    int32_t left, top, width, height;
    uint16_t xDensity, yDensity;
    int16_t colorDepth;
    // Null when no text was found. The handle is not freed here, so it passes to the caller.
    HLOCAL info;
};
#pragma pack(pop)

int g_isSupportedCalls = 0;
[[maybe_unused]] int g_mode = 0;

[[maybe_unused]] uint32_t Le32(const unsigned char* p) {
    // The top byte is widened to unsigned first, because shifting it by 24 as an int could run
    // into the sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
[[maybe_unused]] uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
[[maybe_unused]] uint32_t Be32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// 54 bytes are the 14-byte file header plus a 40-byte info header, enough for the density fields
// read up to byte 45.
bool IsBmp(const unsigned char* p, size_t n) { return n >= 54 && p[0] == 'B' && p[1] == 'M'; }
// 33 bytes are the 8-byte signature plus the whole IHDR chunk of 25, so the chunk walk can start
// at 33.
bool IsPng(const unsigned char* p, size_t n) { return n >= 33 && std::memcmp(p, kPngSignature, 8) == 0; }

// Returns what could be read: a short file gives fewer than count bytes and a failure gives none,
// so callers must check the size.
[[maybe_unused]] std::vector<unsigned char> ReadFrom(const char* name, intptr_t offset, size_t count) {
    std::vector<unsigned char> bytes;
    HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER at;
    at.QuadPart = offset;
    if (SetFilePointerEx(file, at, nullptr, FILE_BEGIN)) {
        bytes.resize(count);
        DWORD read = 0;
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(count), &read, nullptr)) read = 0;
        bytes.resize(read);
    }
    CloseHandle(file);
    return bytes;
}

[[maybe_unused]] uint16_t DotsPerInch(uint32_t perMetre) {
    // An inch is 0.0254 m, and adding 5000 rounds to nearest: 2835 per metre gives 725090 / 10000
    // = 72, and 3780 gives 96.
    return static_cast<uint16_t>((perMetre * 254 + 5000) / 10000);
}

// The block has room for the terminator and the copy includes it, so the receiver can read it as a
// C string.
[[maybe_unused]] HLOCAL TextHandle(const std::string& text) {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!handle) return nullptr;
    char* p = static_cast<char*>(GlobalLock(handle));
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(handle);
    return handle;
}

}  // namespace

DOUBLE_EXPORT int GetPluginInfo(int number, char* buffer, int length) {
    static const char* const kInfo[] = {"00IN",       "テスト用 BMP/PNG プラグイン", "*.bmp", "BMP picture", "*.png",
                                        "PNG picture"};
#ifdef TOV_HOSTILE
    if (g_mode == 1) {  // more than it was given, and no terminator
        std::memset(buffer, 'i', 400);
        return 400;
    }
#endif
    if (number < 0 || number >= 6 || length <= 0) return 0;
    // strncpy adds no terminator when it cuts a text, so the next line sets one. With length 3,
    // "*.bmp" becomes "*." and 2 is returned.
    std::strncpy(buffer, kInfo[number], length - 1);
    buffer[length - 1] = 0;
    return static_cast<int>(std::strlen(buffer));
}

DOUBLE_EXPORT int IsSupported(const char*, void* head) {
    ++g_isSupportedCalls;
    const auto* p = static_cast<const unsigned char*>(head);
    // The call carries no size, so the caller must supply a head of 2048 bytes.
    return IsBmp(p, 2048) || IsPng(p, 2048) ? 1 : 0;
}

#ifndef TOV_OMIT_PICTURE_INFO
DOUBLE_EXPORT int GetPictureInfo(const char* name, intptr_t offset, unsigned flag, PictureInfo* info) {
    if (flag != 0) return 2;
    // Chunks beyond these 4096 bytes are not seen, so a density or text stored later in a PNG
    // stays unset.
    std::vector<unsigned char> b = ReadFrom(name, offset, 4096);
    *info = PictureInfo{};
    if (IsBmp(b.data(), b.size())) {
        info->width = static_cast<int32_t>(Le32(&b[18]));
        int32_t height = static_cast<int32_t>(Le32(&b[22]));
        // A BMP stores a negative height when its rows run from top to bottom; only the magnitude
        // is reported.
        info->height = height < 0 ? -height : height;
        info->colorDepth = static_cast<int16_t>(Le16(&b[28]));
        info->xDensity = DotsPerInch(Le32(&b[38]));
        info->yDensity = DotsPerInch(Le32(&b[42]));
    } else if (IsPng(b.data(), b.size())) {
        info->width = static_cast<int32_t>(Be32(&b[16]));
        info->height = static_cast<int32_t>(Be32(&b[20]));
        // Samples per pixel, indexed by PNG colour type; 1 and 5 are not defined and count 0. Type
        // 6 at 8 bits gives 32, and a type above 6 is mapped to entry 1, so its depth is 0.
        static const int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
        int type = b[25] <= 6 ? b[25] : 1;
        info->colorDepth = static_cast<int16_t>(b[24] * kChannels[type]);
        // Walk the chunks after IHDR for the density and the first text.
        size_t at = 33;
        // A chunk has 12 bytes besides its data: length, type and checksum.
        while (at + 12 <= b.size()) {
            uint32_t size = Be32(&b[at]);
            // Subtracting cannot wrap, as the loop condition ensures at + 12 fits, while adding a
            // huge size to at could. A chunk cut off by the block ends the walk and keeps what was
            // found so far.
            if (size > b.size() - at - 12) break;
            const unsigned char* type4 = &b[at + 4];
            const unsigned char* data = &b[at + 8];
            // Unit 1 means pixels per metre; with another unit the densities stay 0.
            if (std::memcmp(type4, "pHYs", 4) == 0 && size >= 9 && data[8] == 1) {
                info->xDensity = DotsPerInch(Be32(data));
                info->yDensity = DotsPerInch(Be32(data + 4));
            } else if (std::memcmp(type4, "tEXt", 4) == 0 && !info->info) {
                std::string text(reinterpret_cast<const char*>(data), size);
                size_t zero = text.find('\0');
                // A zero byte parts keyword and text, and would end the string for the reader:
                // "Title", zero, "Sunset" becomes "Title=Sunset".
                if (zero != std::string::npos) text[zero] = '=';
                info->info = TextHandle(text);
            } else if (std::memcmp(type4, "IEND", 4) == 0) {
                break;
            }
            at += 12 + size;
        }
    } else {
        return 2;
    }
#ifdef TOV_HOSTILE
    // Runs after the real parsing, so fields that a mode does not touch keep their true values.
    switch (g_mode) {
    case 2:  // a text handle that is no handle
        info->info = reinterpret_cast<HLOCAL>(static_cast<uintptr_t>(0x12340));
        break;
    case 3: {  // a text without terminator inside its block
        HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, 16);
        std::memset(GlobalLock(handle), 'x', 16);
        GlobalUnlock(handle);
        info->info = handle;
        break;
    }
    case 4:  // sizes that lie
        info->width = -1;
        info->height = 0x7FFFFFFF;
        info->colorDepth = -1;
        info->left = -5;
        break;
    }
#endif
    return 0;
}
#endif

// For the tests.
DOUBLE_EXPORT int DoubleIsSupportedCalls() { return g_isSupportedCalls; }
#ifdef TOV_HOSTILE
DOUBLE_EXPORT void DoubleMisbehave(int mode) { g_mode = mode; }
#endif
