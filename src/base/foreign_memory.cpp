/*
 * Measures and copies text at addresses whose validity is unknown, asking VirtualQuery how far the
 * memory can be read before touching a byte. The range test and both length functions rest on one
 * walk over memory regions, and the copy rests on the text length. Nothing pins the memory, so an
 * answer holds only while the caller keeps it mapped.
 */
#include "base/foreign_memory.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace {

bool IsReadableProtection(DWORD protect) {
    // PAGE_GUARD is a modifier set beside a base protection such as PAGE_READWRITE, so it has to
    // be ruled out before the readable bits are tested.
    if (protect & (PAGE_GUARD | PAGE_NOACCESS)) return false;
    return (protect & (PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE |
                       PAGE_EXECUTE_WRITECOPY)) != 0;
}

// Readable bytes from p on, counting no further than max.
size_t ReadableBytesFrom(const void* p, size_t max) {
    if (p == nullptr) return 0;
    auto at = reinterpret_cast<uintptr_t>(p);
    size_t readable = 0;
    while (readable < max) {
        MEMORY_BASIC_INFORMATION info;
        if (VirtualQuery(reinterpret_cast<const void*>(at), &info, sizeof info) != sizeof info) break;
        if (info.State != MEM_COMMIT || !IsReadableProtection(info.Protect)) break;
        auto regionEnd = reinterpret_cast<uintptr_t>(info.BaseAddress) + info.RegionSize;
        if (regionEnd <= at) break;
        // Counts from the current address, not the region's base: from 0x1010 in a region ending
        // at 0x2000, 0xFF0 bytes are added.
        size_t here = regionEnd - at;
        readable += here;
        at = regionEnd;
    }
    return readable < max ? readable : max;
}

}  // namespace

bool IsReadableRange(const void* p, size_t bytes) {
    if (p == nullptr) return false;
    if (bytes == 0) return true;
    // Refuses a range whose end would wrap round the address space.
    if (reinterpret_cast<uintptr_t>(p) > UINTPTR_MAX - bytes) return false;
    return ReadableBytesFrom(p, bytes) == bytes;
}

std::optional<size_t> ForeignTextLength(const void* p, size_t max) {
    size_t readable = ReadableBytesFrom(p, max);
    const void* zero = readable ? std::memchr(p, 0, readable) : nullptr;
    if (!zero) return std::nullopt;
    return static_cast<size_t>(static_cast<const char*>(zero) - static_cast<const char*>(p));
}

std::optional<size_t> ForeignBytesLength(const void* p, size_t length) {
    if (!IsReadableRange(p, length)) return std::nullopt;
    const void* zero = std::memchr(p, 0, length);
    return zero ? static_cast<size_t>(static_cast<const char*>(zero) - static_cast<const char*>(p)) : length;
}

bool CopyForeignText(const void* p, size_t max, std::string& out) {
    out.clear();
    std::optional<size_t> length = ForeignTextLength(p, max);
    if (!length) return false;
    out.assign(static_cast<const char*>(p), *length);
    return true;
}
