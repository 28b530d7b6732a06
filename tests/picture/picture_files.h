#pragma once
// Real picture files for the plug-in tests: the headers (and, for PNG, the
// chunks) a reader looks at, followed by pixel data.
#include <cstdint>
#include <string>

// A bottom-up BMP with the given size, bits per pixel and density in pixels
// per metre.
std::string BmpFile(int32_t width, int32_t height, uint16_t bitsPerPixel, uint32_t pixelsPerMetre);

// A PNG of the given size and colour type (8 bits per sample), with a pHYs
// chunk in pixels per metre when ppm is not 0 and a tEXt chunk when keyword
// is not empty.
std::string PngFile(uint32_t width, uint32_t height, uint8_t colourType, uint32_t ppm, const std::string& keyword,
                    const std::string& text);
