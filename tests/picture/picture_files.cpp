/*
 * Builds complete BMP and PNG images in memory as byte strings, with a fixed filler byte for
 * pixels. Nothing is shared between calls, so equal arguments give equal bytes. BMP fields are
 * appended little-endian; PNG chunks carry big-endian lengths and checksums, and their pixels
 * travel as an uncompressed zlib stream.
 */
#include "picture_files.h"

namespace {

void Le(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
}

void Be32(std::string& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out += static_cast<char>(v >> (8 * i));
}

uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char b : bytes) {
        crc ^= b;
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return crc ^ 0xFFFFFFFF;
}

void Chunk(std::string& out, const char* type, const std::string& data) {
    Be32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers type and data but not the length.
    std::string body = std::string(type, 4) + data;
    out += body;
    Be32(out, Crc32(body));
}

// Stored (uncompressed) deflate blocks in a zlib stream.
std::string ZlibStored(const std::string& raw) {
    std::string out("\x78\x01", 2);
    size_t at = 0;
    // A stored block's length has 16 bits, so 70000 bytes become blocks of 65535 and 4465, the
    // second flagged final. Empty input still yields one final block.
    do {
        size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
        out += static_cast<char>(at + n == raw.size() ? 1 : 0);
        Le(out, static_cast<uint32_t>(n), 2);
        Le(out, static_cast<uint32_t>(~n & 0xFFFF), 2);
        out += raw.substr(at, n);
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Be32(out, b << 16 | a);
    return out;
}

}  // namespace

std::string BmpFile(int32_t width, int32_t height, uint16_t bitsPerPixel, uint32_t pixelsPerMetre) {
    // Rows are padded to four bytes: width 3 at 24 bits needs 9 and takes 12.
    uint32_t row = ((static_cast<uint32_t>(width) * bitsPerPixel + 31) / 32) * 4;
    uint32_t pixels = row * static_cast<uint32_t>(height < 0 ? -height : height);
    std::string out = "BM";
    Le(out, 54 + pixels, 4);
    Le(out, 0, 4);
    Le(out, 54, 4);
    Le(out, 40, 4);
    Le(out, static_cast<uint32_t>(width), 4);
    Le(out, static_cast<uint32_t>(height), 4);
    Le(out, 1, 2);
    Le(out, bitsPerPixel, 2);
    Le(out, 0, 4);
    Le(out, pixels, 4);
    Le(out, pixelsPerMetre, 4);
    Le(out, pixelsPerMetre, 4);
    Le(out, 0, 4);
    Le(out, 0, 4);
    out += std::string(pixels, '\x7F');
    return out;
}

std::string PngFile(uint32_t width, uint32_t height, uint8_t colourType, uint32_t ppm, const std::string& keyword,
                    const std::string& text) {
    // Samples per pixel, indexed by colour type, which must not exceed 6.
    static const int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
    std::string out("\x89PNG\r\n\x1A\n", 8);
    std::string header;
    Be32(header, width);
    Be32(header, height);
    header += static_cast<char>(8);
    header += static_cast<char>(colourType);
    header += std::string(3, '\0');
    Chunk(out, "IHDR", header);
    if (ppm) {
        std::string phys;
        Be32(phys, ppm);
        Be32(phys, ppm);
        phys += '\x01';
        Chunk(out, "pHYs", phys);
    }
    if (!keyword.empty()) Chunk(out, "tEXt", keyword + std::string(1, '\0') + text);
    std::string raw;
    // Each row begins with filter byte 0, which means unfiltered.
    for (uint32_t y = 0; y < height; ++y) raw += '\0' + std::string(width * kChannels[colourType], '\x40');
    Chunk(out, "IDAT", ZlibStored(raw));
    Chunk(out, "IEND", "");
    return out;
}
