#pragma once
// A small PNG writer for the workbench's screenshots: 8-bit RGB, no filter,
// stored (uncompressed) deflate blocks, so it needs no compression library.
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows top down, 3 bytes a pixel
};

// The PNG file's bytes; empty for an empty or inconsistent image.
std::string EncodePng(const RgbImage& image);
// Writes it to a file; false when it cannot be written whole.
bool WritePng(const std::wstring& path, const RgbImage& image);

}  // namespace host
