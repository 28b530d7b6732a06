#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "base/string_buffer.h"

namespace files {

// The text after the last separator (the whole text when there is none).
StringBuffer LastComponent(const StringBuffer& path);
// The path without its last component; a root keeps its separator ("C:\").
StringBuffer ParentOf(const StringBuffer& path);
// Whether the last component holds "*" or "?".
bool HasWildcardInLast(const StringBuffer& path);
// Appends "\" (unless path already ends with one) and name, in place: the
// tree walks grow and cut their paths without copying them.
void AppendComponent(std::string& path, const char* name);

// What the file system says about one path, in one query.
struct FileState {
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    FILETIME lastWrite{};
    ULONGLONG size = 0;

    static FileState Of(const char* path);
    bool Exists() const { return attributes != INVALID_FILE_ATTRIBUTES; }
    bool IsDirectory() const { return Exists() && (attributes & FILE_ATTRIBUTE_DIRECTORY); }
    bool IsReadOnlyOrSystem() const {
        return Exists() && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM));
    }
};

// A directory that is a link (junction, symbolic link): a walk that changes or
// removes what it visits treats it as one item and does not follow it.
inline bool IsLinkedDirectory(DWORD attributes) {
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ==
           (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
}

// Whether two existing paths name the same file or directory, however they
// are spelt (letter case, short names, links).
bool SameObject(const char* a, const char* b);
// Whether path is directory itself or lies inside it, by name or by identity
// of one of path's existing ancestors.
bool IsSameOrInside(const StringBuffer& path, const StringBuffer& directory);

// Every entry that pattern matches, read in full before any is used.  Returns
// 0, ERROR_FILE_NOT_FOUND when nothing matched, or the error of the search.
DWORD FindAll(const char* pattern, std::vector<WIN32_FIND_DATAA>& out);
inline bool IsDotEntry(const char* name) {
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Clears the read-only and system bits of a path whose attributes are
// attributes.  False when the change failed.
bool ClearProtection(const char* path, DWORD attributes);
// Deletes a file whatever its read-only bit.
bool DeleteAnyFile(const char* path);

}  // namespace files
