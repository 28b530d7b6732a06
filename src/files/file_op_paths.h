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
// The same for a wide path.
std::wstring ParentOfWide(const std::wstring& path);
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
    static FileState Of(const wchar_t* path);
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
bool SameObject(const wchar_t* a, const wchar_t* b);
// Whether path is directory itself or lies inside it, by name or by identity
// of one of path's existing ancestors.
bool IsSameOrInside(const std::wstring& path, const std::wstring& directory);
bool IsSameOrInside(const StringBuffer& path, const StringBuffer& directory);

// One entry a search found: its record as a macro is shown it (cFileName
// empty when the entry has no name a macro could use) and its own name, which
// a copy or a move gives the entry it makes.
struct FoundEntry {
    WIN32_FIND_DATAA data;
    std::wstring name;
    bool Shown() const { return data.cFileName[0] != 0; }
};

// Every entry that pattern matches, read in full before any is used (the
// names read wide, so that none comes back as another).  Returns 0,
// ERROR_FILE_NOT_FOUND when nothing matched, or the error of the search.
DWORD FindAll(const char* pattern, std::vector<FoundEntry>& out);
inline bool IsDotEntry(const char* name) {
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Clears the read-only and system bits of a path whose attributes are
// attributes.  False when the change failed.
bool ClearProtection(const char* path, DWORD attributes);
bool ClearProtection(const wchar_t* path, DWORD attributes);
// Deletes a file whatever its read-only bit.
bool DeleteAnyFile(const wchar_t* path);

// Whether a wide path is too long for the library: the byte-string calls
// it used to make refuse MAX_PATH characters or more, and the wide calls,
// which would take such a path, are held to the same bound so that nothing
// is made or found that the rest of the library cannot reach.
inline bool TooLong(const wchar_t* path) {
    for (int i = 0; i < MAX_PATH; ++i)
        if (!path[i]) return false;
    return true;
}

// The wide text of a path the library holds in code page 932 (exact: every
// character of the code page has its own code point).
inline std::wstring Wide(const StringBuffer& path) { return path.ToWide(); }
// directory, one separator (unless it already ends with one), then name.
std::wstring JoinWide(const std::wstring& directory, const std::wstring& name);
// What a results line shows for a path the library made (a copy's or a
// move's target): the path as shown_name gives it, "" when it has no form a
// macro could use.
StringBuffer ShownOrEmpty(const std::wstring& path);
// The text of a question about a path: as shown, else the system's own
// rendering (for the eyes of the user only, never handed to a macro).
StringBuffer QuestionText(const std::wstring& path);

}  // namespace files
