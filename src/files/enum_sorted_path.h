#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "base/string_buffer.h"
#include "files/find_flags.h"
#include "files/path_comparator.h"

// The sorted content of one directory for one set of patterns.  The whole
// directory is read and sorted before its first entry is handed out; an entry
// that several patterns match appears once.
class EnumSortedPath {
public:
    // patterns are separated by ";"; flags hold the FIND_* filter and order.
    // previous, when given, is the level this one replaces: when it read the
    // same directory, its record of the directory is taken over.  Throws
    // InvalidArgumentException when the key string is refused.
    EnumSortedPath(const StringBuffer& directory, const StringBuffer& patterns, const StringBuffer& keys,
                   unsigned flags, const EnumSortedPath* previous = nullptr);
    EnumSortedPath(const EnumSortedPath&) = delete;
    EnumSortedPath& operator=(const EnumSortedPath&) = delete;

    // Reads every pattern; returns the number of entries.  A pattern that
    // cannot be read contributes nothing.
    int Fill();
    // Fills the level from the entries that previous, a level of the same
    // directory, read but did not take, when those are all this level could
    // find (both read every entry); otherwise reads the directory (Fill).
    int FillAfter(EnumSortedPath& previous);
    // The next record in order, or null once the level is exhausted.
    const WIN32_FIND_DATAA* Next();
    // The record Next returned last, or null before the first.
    const WIN32_FIND_DATAA* Current() const { return cursor_ ? &records_[order_[cursor_ - 1]] : nullptr; }

    int Count() const { return static_cast<int>(order_.size()); }
    const StringBuffer& Directory() const { return directory_; }
    DWORD DirectoryAttributes() const { return directoryAttributes_; }
    bool DirectoryExists() const;
    unsigned Flags() const { return flags_; }

private:
    bool Accepts(const WIN32_FIND_DATAA& entry) const;
    void Sort(bool dropSameNames);
    // Whether every pattern matches every name ("*", "*.*") and can be searched.
    bool ReadsEverything() const;

    PathComparator comparator_;
    StringBuffer directory_;
    StringBuffer patterns_;
    unsigned flags_;
    DWORD directoryAttributes_;
    std::vector<WIN32_FIND_DATAA> records_;
    // Entries an all-matching pattern found that the filter refused: the other
    // level of the same directory in a tree listing needs no second read.
    std::vector<WIN32_FIND_DATAA> refused_;
    bool readEverything_ = false;
    std::vector<uint32_t> order_;  // indices into records_, in listing order
    size_t cursor_ = 0;
};
