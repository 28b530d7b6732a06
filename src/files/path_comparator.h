#pragma once
#include <windows.h>

#include "base/comparator.h"
#include "base/string_buffer.h"

// Orders the records of one directory by a key string of up to four letters:
// n name, e extension, t last-write time, s size.  "." and ".." come first
// whatever the direction; two different names never compare equal.
class PathComparator : public Comparator<WIN32_FIND_DATAA> {
public:
    // Throws InvalidArgumentException for a letter given twice, a letter that
    // is no key, or a string without any key.
    PathComparator(const StringBuffer& keys, bool descending);

    int Compare(const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) const override;

private:
    using KeyFunction = int (*)(const WIN32_FIND_DATAA&, const WIN32_FIND_DATAA&);

    bool descending_;
    // Where the name decides among the keys; after all of them when "n" is absent.
    int namePosition_ = -1;
    KeyFunction keys_[3] = {};
    int keyCount_ = 0;
};
