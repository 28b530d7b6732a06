/*
 * Creates a scratch folder with a name of its own, fills it and deletes it again. The folder
 * itself is made with the ANSI call, but work on entries below it goes through LongWidePath, whose
 * "\\?\" prefix lifts the MAX_PATH limit. SizedFile builds on File, and File on Dir, so parents
 * exist before the handle is opened. Check turns failures into exceptions carrying the last error
 * code, while the destructor drops the result of RemoveAll and does not throw.
 */
#include "support/temp_tree.h"

#include "support/wide_files.h"

#include <winioctl.h>

#include <stdexcept>
#include <vector>

namespace {

void Check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what + " failed, error " + std::to_string(GetLastError()));
}

// Removes the folder or file at a "\\?\" path and everything below it.
bool RemoveWide(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    // A path without readable attributes counts as already removed, so removing a missing entry
    // succeeds.
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    // A read-only entry cannot be deleted, so the attributes are reset first.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL | (attributes & FILE_ATTRIBUTE_DIRECTORY));
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return DeleteFileW(path.c_str()) != 0;
    // The names are gathered and the search closed before anything is deleted: an open search
    // handle could keep the folder from being removed.
    std::vector<std::wstring> children;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            if (name != L"." && name != L"..") children.push_back(path + L"\\" + name);
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    bool ok = true;
    // The call stands to the left of && so that the remaining children are still removed after one
    // has failed.
    for (const auto& child : children) ok = RemoveWide(child) && ok;
    return RemoveDirectoryW(path.c_str()) && ok;
}

}  // namespace

std::wstring LongWidePath(const std::string& path) { return L"\\\\?\\" + Wide(path); }

TempTree::TempTree(const std::string& parent) {
    std::string base = parent;
    if (base.empty()) {
        char temp[MAX_PATH];
        DWORD n = GetTempPathA(MAX_PATH, temp);
        Check(n > 0 && n < MAX_PATH, "GetTempPathA");
        base.assign(temp, n);
    }
    if (base.back() != '\\') base += '\\';
    for (unsigned attempt = 0;; ++attempt) {
        // The process id keeps test programs running side by side apart, and the attempt number
        // steps past folders left by an earlier process with the same id.
        path_ = base + "tovtest-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt);
        if (CreateDirectoryA(path_.c_str(), nullptr)) break;
        // Only a name already taken leads to another try; other errors throw at once, and so does
        // a collision at attempt 100.
        Check(GetLastError() == ERROR_ALREADY_EXISTS && attempt < 100, "CreateDirectoryA " + path_);
    }
}

TempTree::~TempTree() { RemoveAll(path_); }

bool TempTree::RemoveAll(const std::string& path) { return RemoveWide(LongWidePath(path)); }

void TempTree::Dir(const std::string& relative) const {
    std::wstring full = LongWidePath(*this / relative);
    // Every parent first; "\\?\C:\" itself is left alone.
    for (size_t i = 7; i <= full.size(); ++i) {
        // The end of the string counts as a separator too. For "\\?\C:\a\b", 10 characters long,
        // folders are made at i = 8 ("\\?\C:\a") and i = 10 (the whole path).
        if (i < full.size() && full[i] != L'\\') continue;
        std::wstring part = full.substr(0, i);
        if (!CreateDirectoryW(part.c_str(), nullptr)) Check(GetLastError() == ERROR_ALREADY_EXISTS, "CreateDirectoryW");
    }
}

void TempTree::File(const std::string& relative, const std::string& content) const {
    // Found in the wide form: a trail byte 0x5C inside a name is not a separator.
    std::wstring wide = Wide(relative);
    size_t sep = wide.find_last_of(L'\\');
    if (sep != std::wstring::npos) {
        // Asks for the length in bytes first, since it can differ from sep: three kanji are 3 wide
        // characters but 6 bytes in CP932.
        int n = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(sep), nullptr, 0, nullptr, nullptr);
        std::string parent(n, '\0');
        WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(sep), &parent[0], n, nullptr, nullptr);
        Dir(parent);
    }
    HANDLE h = CreateFileW(LongWidePath(*this / relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    Check(h != INVALID_HANDLE_VALUE, "CreateFileW " + relative);
    DWORD written = 0;
    // CREATE_ALWAYS has already left the file empty, so empty content needs no write.
    bool ok = content.empty() || WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    // Closed before the check, which may throw and would otherwise leak the handle.
    CloseHandle(h);
    Check(ok, "WriteFile " + relative);
}

void TempTree::SizedFile(const std::string& relative, uint64_t size) const {
    File(relative);
    HANDLE h = CreateFileW(LongWidePath(*this / relative).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    Check(h != INVALID_HANDLE_VALUE, "CreateFileW " + relative);
    DWORD ignored;
    // The result is ignored on purpose: where sparse files are not supported, the size can still
    // be set.
    DeviceIoControl(h, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    // SetEndOfFile cuts or extends the file at the current pointer, so the pointer has to be moved
    // first.
    bool ok = SetFilePointerEx(h, end, nullptr, FILE_BEGIN) && SetEndOfFile(h);
    CloseHandle(h);
    Check(ok, "SetEndOfFile " + relative);
}

void TempTree::SetWriteTime(const std::string& relative, const SYSTEMTIME& utc) const {
    FILETIME t;
    Check(SystemTimeToFileTime(&utc, &t), "SystemTimeToFileTime");
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder, so folders can be given a
    // time as well.
    HANDLE h =
        CreateFileW(LongWidePath(*this / relative).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    Check(h != INVALID_HANDLE_VALUE, "CreateFileW " + relative);
    bool ok = SetFileTime(h, nullptr, nullptr, &t);
    CloseHandle(h);
    Check(ok, "SetFileTime " + relative);
}

void TempTree::SetAttributes(const std::string& relative, DWORD attributes) const {
    Check(SetFileAttributesW(LongWidePath(*this / relative).c_str(), attributes), "SetFileAttributesW " + relative);
}

void TempTree::Remove(const std::string& relative) const { Check(RemoveAll(*this / relative), "remove " + relative); }
