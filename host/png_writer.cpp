/*
 * Turns an RGB image into the bytes of a PNG in memory, then writes them out in one go. EncodePng
 * lays out the scanlines, wraps them as a zlib stream and frames the parts with Chunk, which adds
 * length and checksum. An empty string is how a refused image reaches WritePng, which then creates
 * no file.
 */
#include "png_writer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace host {
namespace {

// The table is filled on the first call and kept. Inverting on entry and on exit lets a caller
// pass an earlier result as crc to go on with the same run of bytes.
uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBe32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void Chunk(std::string& out, const char type[4], const std::string& data) {
    // The length counts the data alone, but the CRC covers type and data, so those two are joined
    // first.
    PutBe32(out, static_cast<uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    PutBe32(out, Crc32(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
}

}  // namespace

std::string EncodePng(const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0 || image.width > 1 << 16 || image.height > 1 << 16 ||
        image.rgb.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3)
        return std::string();
    // The raw scanlines, each led by filter type 0.
    size_t row = static_cast<size_t>(image.width) * 3;
    std::string raw;
    raw.reserve((row + 1) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back('\0');
        raw.append(reinterpret_cast<const char*>(image.rgb.data()) + row * static_cast<size_t>(y), row);
    }
    // zlib: header, stored blocks of at most 65535 bytes, Adler-32.
    std::string z = "\x78\x01";
    for (size_t at = 0; at < raw.size() || at == 0;) {
        size_t n = std::min<size_t>(65535, raw.size() - at);
        bool last = at + n == raw.size();
        // A block gives its length low byte first, then the complement: 70000 raw bytes make one
        // block of 65535 and a last one of 4465, which alone has the final bit set.
        z.push_back(last ? '\x01' : '\x00');
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, at, n);
        at += n;
        if (last) break;
    }
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBe32(z, b << 16 | a);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBe32(header, static_cast<uint32_t>(image.width));
    PutBe32(header, static_cast<uint32_t>(image.height));
    // The explicit length keeps the zero bytes, which would otherwise end the literal.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter method, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", std::string());
    return png;
}

bool WritePng(const std::wstring& path, const RgbImage& image) {
    std::string png = EncodePng(image);
    if (png.empty()) return false;
    std::unique_ptr<FILE, decltype(&std::fclose)> f(_wfopen(path.c_str(), L"wb"), &std::fclose);
    if (!f) return false;
    bool whole = std::fwrite(png.data(), 1, png.size(), f.get()) == png.size();
    // Buffered bytes may fail to reach the disk only at fclose, so its result counts too;
    // release() keeps the file from being closed twice.
    return std::fclose(f.release()) == 0 && whole;
}

}  // namespace host
