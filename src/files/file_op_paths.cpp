/*
 * Path and file system helpers for the file operations: splitting and joining paths, querying
 * attributes, comparing files by identity, listing matches and deleting. Byte-string paths are
 * turned into wide text before they reach the system, and the functions that call it with a path
 * check TooLong first, directly or through a helper. SameObject decides whether two spellings mean
 * one object, and IsSameOrInside builds on it by climbing through the ancestors of a path. Text
 * meant for macros or for the user goes through shown_name.
 */
#include "files/file_op_paths.h"

#include "base/char_class.h"
#include "base/shown_name.h"
#include "base/unique_handle.h"
#include "files/path_text.h"

namespace files {

StringBuffer LastComponent(const StringBuffer& path) {
    StringBuffer parent, last;
    SplitLast(path, parent, last);
    return last;
}

StringBuffer ParentOf(const StringBuffer& path) {
    StringBuffer parent, last;
    SplitLast(path, parent, last);
    return parent;
}

bool HasWildcardInLast(const StringBuffer& path) {
    const StringBuffer last = LastComponent(path);
    return last.FindChar('*') >= 0 || last.FindChar('?') >= 0;
}

void AppendComponent(std::string& path, const char* name) {
    // Only a separator that starts a character of its own ends the path.
    const char* s = path.c_str();
    const int len = static_cast<int>(path.size());
    // The walk goes by whole characters because a code page 932 character may have the backslash
    // value as its second byte. For "C:\表" (43 3A 5C 95 5C) i steps 0, 1, 2, 3, 5 and misses the
    // last index 4, so a separator is still added.
    int i = 0;
    while (i < len - 1) i += CharClass::CharSize(s, len, i);
    if (len == 0 || i != len - 1 || s[i] != '\\') path += '\\';
    path += name;
}

FileState FileState::Of(const char* path) { return Of(Wide(StringBuffer(path)).c_str()); }

FileState FileState::Of(const wchar_t* path) {
    FileState state;
    WIN32_FILE_ATTRIBUTE_DATA data;
    // A path that is too long or cannot be queried keeps the default attributes, so Exists() is
    // false for it.
    if (!TooLong(path) && GetFileAttributesExW(path, GetFileExInfoStandard, &data)) {
        state.attributes = data.dwFileAttributes;
        state.lastWrite = data.ftLastWriteTime;
        // The high half is widened before the shift, since shifting a 32-bit value by 32 is
        // undefined. High 1 and low 5 give 4294967301.
        state.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
    return state;
}

namespace {

// A file index is unique only within its volume, so the serial number has to be compared along
// with it.
struct FileIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
};

bool IdentityOf(const wchar_t* path, FileIdentity& out) {
    if (TooLong(path)) return false;
    // Access 0 asks for metadata only, and the backup flag is what lets CreateFileW open a
    // directory. Links are followed, so a link and its target yield the same identity.
    UniqueFile h(CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!h || !GetFileInformationByHandle(h.Get(), &info)) return false;
    out = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
    return true;
}

bool SameText(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

}  // namespace

std::wstring ParentOfWide(const std::wstring& path) {
    const size_t sep = path.rfind(L'\\');
    if (sep == std::wstring::npos) return std::wstring();
    // A root keeps its separator: "C:\a" gives "C:\", and "C:\" gives itself, which is how
    // IsSameOrInside notices the top.
    if (sep == 0 || (sep == 2 && path[1] == L':')) return path.substr(0, sep + 1);
    return path.substr(0, sep);
}

bool SameObject(const wchar_t* a, const wchar_t* b) {
    if (lstrcmpiW(a, b) == 0) return true;
    FileIdentity x, y;
    if (!IdentityOf(a, x) || !IdentityOf(b, y)) return false;
    return x.volume == y.volume && x.indexHigh == y.indexHigh && x.indexLow == y.indexLow;
}

bool IsSameOrInside(const std::wstring& path, const std::wstring& directory) {
    // By name first: the path need not exist yet.
    std::wstring prefix(directory);
    // The closing separator keeps siblings apart: "C:\ab" does not begin with "C:\a\", so it is
    // not taken as inside "C:\a".
    if (prefix.empty() || prefix.back() != L'\\') prefix += L'\\';
    if (SameText(path, directory)) return true;
    if (path.size() >= prefix.size() && SameText(path.substr(0, prefix.size()), prefix)) return true;
    // Then by identity: another spelling of the directory (a short name, a
    // link) may be one of path's ancestors.
    if (!FileState::Of(directory.c_str()).Exists()) return false;
    // Levels that do not exist yet are passed over until an existing ancestor can be compared. The
    // climb ends when the text runs out or the parent is no shorter than the path.
    for (std::wstring p(path); !p.empty();) {
        if (FileState::Of(p.c_str()).Exists() && SameObject(p.c_str(), directory.c_str())) return true;
        std::wstring parent = ParentOfWide(p);
        if (parent.size() >= p.size()) break;
        p = parent;
    }
    return false;
}

bool IsSameOrInside(const StringBuffer& path, const StringBuffer& directory) {
    return IsSameOrInside(Wide(path), Wide(directory));
}

DWORD FindAll(const char* pattern, std::vector<FoundEntry>& out) {
    out.clear();
    const std::wstring wide = Wide(StringBuffer(pattern));
    if (TooLong(wide.c_str())) return ERROR_FILENAME_EXCED_RANGE;
    WIN32_FIND_DATAW data;
    UniqueFindHandle search(FindFirstFileW(wide.c_str(), &data));
    if (!search) {
        const DWORD error = GetLastError();
        // 0 means success to the caller, so a failed search must not return it; both special cases
        // become "not found".
        return error == ERROR_NO_MORE_FILES || error == 0 ? ERROR_FILE_NOT_FOUND : error;
    }
    // FindFirstFileW has already filled data with the first match, so it is stored before the next
    // is asked for. The entries "." and ".." are not filtered out here.
    do {
        FoundEntry entry;
        shown_name::RecordOf(data, entry.data);
        entry.name = data.cFileName;
        out.push_back(std::move(entry));
    } while (FindNextFileW(search.Get(), &data));
    return 0;
}

bool ClearProtection(const char* path, DWORD attributes) {
    return ClearProtection(Wide(StringBuffer(path)).c_str(), attributes);
}

bool ClearProtection(const wchar_t* path, DWORD attributes) {
    if (TooLong(path)) return false;
    // The directory bit cannot be set through SetFileAttributesW, so it is dropped too. If no bit
    // remains, FILE_ATTRIBUTE_NORMAL stands for "none": 0x21 becomes 0x20, while 0x01 becomes
    // NORMAL.
    DWORD cleared = attributes & ~(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY);
    return SetFileAttributesW(path, cleared ? cleared : FILE_ATTRIBUTE_NORMAL) != FALSE;
}

bool DeleteAnyFile(const wchar_t* path) {
    if (TooLong(path)) return false;
    if (DeleteFileW(path)) return true;
    // A second attempt is made only when the read-only bit may be the cause. If that fails as
    // well, the saved attributes are put back so that the file is left as it was.
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) return false;
    if (!ClearProtection(path, attributes)) return false;
    if (DeleteFileW(path)) return true;
    SetFileAttributesW(path, attributes);
    return false;
}

std::wstring JoinWide(const std::wstring& directory, const std::wstring& name) {
    std::wstring path;
    path.reserve(directory.size() + name.size() + 1);
    path = directory;
    // Looking at the last unit is enough in wide text, where a backslash is not part of another
    // character. An empty directory gives the bare name.
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    path += name;
    return path;
}

StringBuffer ShownOrEmpty(const std::wstring& path) {
    const std::optional<std::string> shown = shown_name::PathOf(path);
    return shown ? StringBuffer(*shown) : StringBuffer();
}

StringBuffer QuestionText(const std::wstring& path) {
    const std::optional<std::string> shown = shown_name::PathOf(path);
    return shown ? StringBuffer(*shown) : StringBuffer::FromWide(path.c_str());
}

}  // namespace files
