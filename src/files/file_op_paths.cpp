#include "files/file_op_paths.h"

#include "base/char_class.h"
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
    int i = 0;
    while (i < len - 1) i += CharClass::CharSize(s, len, i);
    if (len == 0 || i != len - 1 || s[i] != '\\') path += '\\';
    path += name;
}

FileState FileState::Of(const char* path) {
    FileState state;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExA(path, GetFileExInfoStandard, &data)) {
        state.attributes = data.dwFileAttributes;
        state.lastWrite = data.ftLastWriteTime;
        state.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
    return state;
}

namespace {

struct FileIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
};

bool IdentityOf(const char* path, FileIdentity& out) {
    UniqueFile h(CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!h || !GetFileInformationByHandle(h.Get(), &info)) return false;
    out = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
    return true;
}

}  // namespace

bool SameObject(const char* a, const char* b) {
    if (lstrcmpiA(a, b) == 0) return true;
    FileIdentity x, y;
    if (!IdentityOf(a, x) || !IdentityOf(b, y)) return false;
    return x.volume == y.volume && x.indexHigh == y.indexHigh && x.indexLow == y.indexLow;
}

bool IsSameOrInside(const StringBuffer& path, const StringBuffer& directory) {
    // By name first: the path need not exist yet.
    StringBuffer prefix(directory);
    if (!EndsWithSeparator(prefix)) prefix.AppendChar('\\');
    if (lstrcmpiA(path.c_str(), directory.c_str()) == 0) return true;
    if (path.Length() >= prefix.Length() && lstrcmpiA(path.Mid(0, prefix.Length()).c_str(), prefix.c_str()) == 0)
        return true;
    // Then by identity: another spelling of the directory (a short name, a
    // link) may be one of path's ancestors.
    if (!FileState::Of(directory.c_str()).Exists()) return false;
    for (StringBuffer p(path); !p.IsEmpty();) {
        if (FileState::Of(p.c_str()).Exists() && SameObject(p.c_str(), directory.c_str())) return true;
        StringBuffer parent = ParentOf(p);
        if (parent.Length() >= p.Length()) break;
        p = parent;
    }
    return false;
}

DWORD FindAll(const char* pattern, std::vector<WIN32_FIND_DATAA>& out) {
    out.clear();
    WIN32_FIND_DATAA data;
    UniqueFindHandle search(FindFirstFileA(pattern, &data));
    if (!search) {
        const DWORD error = GetLastError();
        return error == ERROR_NO_MORE_FILES || error == 0 ? ERROR_FILE_NOT_FOUND : error;
    }
    do out.push_back(data);
    while (FindNextFileA(search.Get(), &data));
    return 0;
}

bool ClearProtection(const char* path, DWORD attributes) {
    DWORD cleared = attributes & ~(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY);
    return SetFileAttributesA(path, cleared ? cleared : FILE_ATTRIBUTE_NORMAL) != FALSE;
}

bool DeleteAnyFile(const char* path) {
    if (DeleteFileA(path)) return true;
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) return false;
    if (!ClearProtection(path, attributes)) return false;
    if (DeleteFileA(path)) return true;
    SetFileAttributesA(path, attributes);
    return false;
}

}  // namespace files
