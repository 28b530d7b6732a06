#pragma once
// The interface of picture-format plug-ins as far as the library uses it.
#include <windows.h>

#include <cstdint>

#include "base/loaded_library.h"

#pragma pack(push, 1)
// Filled by GetPictureInfo; laid out as the plug-ins publish it.
struct SpiPictureInfo {
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
    uint16_t xDensity;
    uint16_t yDensity;
    int16_t colorDepth;
    HLOCAL info;  // movable global memory with a zero-terminated text, or null
};
#pragma pack(pop)

using GetPluginInfoFn = int (*)(int infoNumber, char* buffer, int bufferLength);
using IsSupportedFn = int (*)(const char* fileName, void* head);
using GetPictureInfoFn = int (*)(const char* fileName, intptr_t offset, unsigned flag, SpiPictureInfo* info);

#define TOV_SPI_ENTRY_POINTS(X)             \
    X(GetPluginInfo, GetPluginInfoFn, true) \
    X(IsSupported, IsSupportedFn, true)     \
    X(GetPictureInfo, GetPictureInfoFn, true)

TOV_DECLARE_ENTRY_POINTS(SpiEntryPoints, TOV_SPI_ENTRY_POINTS)

constexpr int kSpiInfoBytes = 260;   // GetPluginInfo's text buffer
constexpr int kSpiHeadBytes = 2048;  // the start of a file given to IsSupported
