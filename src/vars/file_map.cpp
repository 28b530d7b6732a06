/*
 * Creates or opens a named mapping and one view of it, turning each failure into an exception.
 */
#include "vars/file_map.h"

#include "base/exceptions.h"

bool IsValidObjectName(const StringBuffer& name) { return !name.IsEmpty() && name.FindChar('\\') < 0; }

FileMap::FileMap(const StringBuffer& name, uint64_t size) : name_(name) {
    if (!IsValidObjectName(name_)) throw InvalidObjectNameException();
    HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, static_cast<DWORD>(size >> 32),
                                  static_cast<DWORD>(size), name_.c_str());
    if (!h) throw NoMemoryError();
    // Read right after the create call, because a later system call may overwrite the last error.
    existed_ = GetLastError() == ERROR_ALREADY_EXISTS;
    mapping_.Reset(h);
    view_.Reset(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (!view_) throw NoMemoryError();
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(view_.Get(), &info, sizeof info) == 0) throw NoMemoryError();
    // RegionSize counts whole pages, so it can exceed the request; the smaller number is kept.
    size_ = info.RegionSize < size ? info.RegionSize : size;
}

FileMap::~FileMap() = default;
