#pragma once
// Texts a misbehaving library hands back: bytes that run up to memory nobody
// may read, with no terminator before it.
#include <windows.h>

#include <cstring>

// count bytes of fill ending exactly where an inaccessible page begins.
inline const char* TextRunningIntoNoAccess(size_t count, char fill) {
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    size_t page = si.dwPageSize;
    size_t pages = (count + page - 1) / page + 1;
    auto* base = static_cast<char*>(VirtualAlloc(nullptr, pages * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!base) return nullptr;
    DWORD old;
    VirtualProtect(base + (pages - 1) * page, page, PAGE_NOACCESS, &old);
    char* text = base + (pages - 1) * page - count;
    std::memset(text, fill, count);
    return text;
}
