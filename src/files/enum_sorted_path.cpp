#include "files/enum_sorted_path.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

#include "base/shown_name.h"
#include "base/unique_handle.h"
#include "files/file_op_paths.h"
#include "files/path_text.h"

namespace {

bool IsDotEntry(const char* name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

// "*" and "*.*" match every name.
bool MatchesEverything(const char* pattern, int length) {
    return (length == 1 && pattern[0] == '*') || (length == 3 && std::memcmp(pattern, "*.*", 3) == 0);
}

// Calls visit(start, length) for every non-empty item of a ";"-separated list.
template <class F>
void ForEachPattern(const StringBuffer& patterns, F visit) {
    const char* s = patterns.c_str();
    const int len = patterns.Length();
    for (int start = 0; start < len;) {
        const char* semi = static_cast<const char*>(std::memchr(s + start, ';', static_cast<size_t>(len - start)));
        const int end = semi ? static_cast<int>(semi - s) : len;
        if (end > start) visit(s + start, end - start);
        start = end + 1;
    }
}

}  // namespace

EnumSortedPath::EnumSortedPath(const StringBuffer& directory, const StringBuffer& patterns, const StringBuffer& keys,
                               unsigned flags, const EnumSortedPath* previous)
    : comparator_(keys, (flags & FIND_DESCENDING) != 0), directory_(directory), patterns_(patterns), flags_(flags) {
    if (previous && previous->directory_ == directory_)
        directoryAttributes_ = previous->directoryAttributes_;
    else
        directoryAttributes_ = directory_.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(directory_.c_str());
    // A root the system will not describe ("\\server\share\") is taken as a directory.
    if (directoryAttributes_ == INVALID_FILE_ATTRIBUTES && files::EndsWithSeparator(directory_))
        directoryAttributes_ = FILE_ATTRIBUTE_DIRECTORY;
}

bool EnumSortedPath::DirectoryExists() const {
    return directoryAttributes_ != INVALID_FILE_ATTRIBUTES && (directoryAttributes_ & FILE_ATTRIBUTE_DIRECTORY);
}

bool EnumSortedPath::Accepts(const WIN32_FIND_DATAA& entry) const {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return (flags_ & FIND_FILES) != 0;
    if (!(flags_ & FIND_DIRS)) return false;
    return !((flags_ & FIND_NO_DOTS) && IsDotEntry(entry.cFileName));
}

int EnumSortedPath::Fill() {
    records_.clear();
    refused_.clear();
    order_.clear();
    cursor_ = 0;
    int patternsWithEntries = 0;
    ForEachPattern(patterns_, [&](const char* pattern, int length) {
        const bool keepRefused = !readEverything_ && MatchesEverything(pattern, length);
        StringBuffer search = files::JoinPath(directory_, StringBuffer(pattern, length));
        // Read wide: an entry is listed under the name a macro can use for
        // it, or not at all (shown_name).
        const std::wstring wide = search.ToWide();
        if (files::TooLong(wide.c_str())) return;
        WIN32_FIND_DATAW found;
        UniqueFindHandle find(FindFirstFileW(wide.c_str(), &found));
        if (!find) return;
        WIN32_FIND_DATAA entry;
        do {
            if (!shown_name::RecordOf(found, entry)) continue;
            if (Accepts(entry))
                records_.push_back(entry);
            else if (keepRefused)
                refused_.push_back(entry);
        } while (FindNextFileW(find.Get(), &found));
        readEverything_ = readEverything_ || keepRefused;
        // Dots enter only through the first pattern that finds anything.
        flags_ |= FIND_NO_DOTS;
        ++patternsWithEntries;
    });
    Sort(patternsWithEntries > 1);
    return Count();
}

bool EnumSortedPath::ReadsEverything() const {
    // A level built from another level's read must not find more than its own
    // read would: the system refuses search texts of MAX_PATH bytes or more.
    const int room = MAX_PATH - 1 - directory_.Length() - (files::EndsWithSeparator(directory_) ? 0 : 1);
    bool any = false, all = true;
    ForEachPattern(patterns_, [&](const char* pattern, int length) {
        any = true;
        all = all && MatchesEverything(pattern, length) && length <= room;
    });
    return any && all;
}

int EnumSortedPath::FillAfter(EnumSortedPath& previous) {
    if (!previous.readEverything_ || !(previous.directory_ == directory_) || !ReadsEverything()) return Fill();
    records_.clear();
    order_.clear();
    cursor_ = 0;
    for (const WIN32_FIND_DATAA& entry : previous.refused_)
        if (Accepts(entry)) records_.push_back(entry);
    Sort(false);
    return Count();
}

void EnumSortedPath::Sort(bool dropSameNames) {
    order_.reserve(records_.size());
    if (dropSameNames) {
        // The first pattern that found an entry keeps it.
        std::unordered_set<std::string> seen;
        for (uint32_t i = 0; i < records_.size(); ++i)
            if (seen.insert(records_[i].cFileName).second) order_.push_back(i);
    } else {
        for (uint32_t i = 0; i < records_.size(); ++i) order_.push_back(i);
    }
    auto less = [this](uint32_t a, uint32_t b) { return comparator_.Compare(records_[a], records_[b]) < 0; };
    std::stable_sort(order_.begin(), order_.end(), less);
    // Names the comparator takes as equal are one entry: the first found stays.
    auto same = [this](uint32_t a, uint32_t b) { return comparator_.Compare(records_[a], records_[b]) == 0; };
    order_.erase(std::unique(order_.begin(), order_.end(), same), order_.end());
}

const WIN32_FIND_DATAA* EnumSortedPath::Next() {
    if (cursor_ >= order_.size()) return nullptr;
    return &records_[order_[cursor_++]];
}
