#pragma once
#include <windows.h>

#include <cstdint>

#include "base/string_buffer.h"
#include "base/unique_handle.h"

// A named, paging-file backed mapping and one read-write view of all of it.
// Another process may have created the mapping with another size: Size() is
// what this view really covers, never more than was asked for.
class FileMap {
public:
    // Throws InvalidObjectNameException for an empty name or one with a
    // backslash, NoMemoryError when the mapping or its view cannot be made.
    FileMap(const StringBuffer& name, uint64_t size);
    virtual ~FileMap();
    FileMap(const FileMap&) = delete;
    FileMap& operator=(const FileMap&) = delete;

    const StringBuffer& Name() const { return name_; }
    char* View() const { return static_cast<char*>(view_.Get()); }
    uint64_t Size() const { return size_; }
    // True when the mapping was already there (another holder created it).
    bool Existed() const { return existed_; }

private:
    StringBuffer name_;
    UniqueHandle mapping_;
    UniqueMappedView view_;
    uint64_t size_ = 0;
    bool existed_ = false;
};

// The rule the store applies to the names of its mapping and mutex.
bool IsValidObjectName(const StringBuffer& name);
