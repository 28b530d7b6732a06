#include "picture/picture_spi.h"

#include <cstdio>
#include <cstring>

#include "base/exceptions.h"
#include "base/foreign_memory.h"

namespace {

// What the plug-in may write, with room behind it so that a plug-in writing
// more than it was given overruns nothing of ours.
template <class T>
struct Padded {
    T value{};
    char slack[512] = {};
};

// The text of a plug-in's information handle, read no further than the
// block the handle really has; the handle is freed.
void AppendInfoText(HLOCAL handle, StringBuffer& out) {
    // A value that is no readable address is no handle: the heap is never
    // asked about it.
    if (!IsReadableRange(handle, sizeof(void*))) return;
    SIZE_T size = GlobalSize(handle);
    if (size == 0) return;  // not a block of global memory: leave it alone
    const char* text = static_cast<const char*>(GlobalLock(handle));
    if (text) {
        size_t length = strnlen(text, size);
        out.AppendChar(',');
        out.AppendBytes(text, static_cast<int>(length));
        GlobalUnlock(handle);
    }
    GlobalFree(handle);
}

}  // namespace

PictureSpi::PictureSpi(const StringBuffer& path) : module_(LoadForeignLibrary(path.c_str(), false)) {
    if (!module_ || !api_.Resolve(module_.Get())) throw SPINotFoundException();
}

PictureSpi::~PictureSpi() = default;

StringBuffer PictureSpi::PluginInfo(int n) const {
    Padded<char[kSpiInfoBytes]> buffer;
    api_.GetPluginInfo(n, buffer.value, kSpiInfoBytes);
    return StringBuffer(buffer.value, static_cast<int>(strnlen(buffer.value, kSpiInfoBytes - 1)));
}

int PictureSpi::IsSupported(const PathName& file) const {
    UniqueFile handle(CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!handle) return 0;
    Padded<unsigned char[kSpiHeadBytes]> head;
    DWORD read = 0;
    if (!ReadFile(handle.Get(), head.value, kSpiHeadBytes, &read, nullptr) || read == 0) return 0;
    return api_.IsSupported(file.c_str(), head.value);
}

StringBuffer PictureSpi::PictureInfo(const PathName& file) const {
    Padded<SpiPictureInfo> record;
    if (api_.GetPictureInfo(file.c_str(), 0, 0, &record.value) != 0) {
        record = Padded<SpiPictureInfo>();
        if (api_.GetPictureInfo(file.c_str(), 128, 0, &record.value) != 0) return StringBuffer();
    }
    const SpiPictureInfo& info = record.value;
    char text[160];
    std::snprintf(text, sizeof text, "%lu,%lu,%lu,%lu,%d,%d,%d",
                  static_cast<unsigned long>(static_cast<uint32_t>(info.left)),
                  static_cast<unsigned long>(static_cast<uint32_t>(info.top)),
                  static_cast<unsigned long>(static_cast<uint32_t>(info.width)),
                  static_cast<unsigned long>(static_cast<uint32_t>(info.height)), static_cast<int>(info.xDensity),
                  static_cast<int>(info.yDensity), static_cast<int>(static_cast<uint16_t>(info.colorDepth)));
    StringBuffer result(text);
    if (info.info) AppendInfoText(info.info, result);
    return result;
}
