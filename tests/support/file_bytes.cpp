/*
 * Byte-exact file access through the ANSI Windows API, together with a snapshot of a whole folder
 * as a map. TreeContents starts CollectTree with an empty relative path; that calls itself for
 * subfolders and ReadBytes for files, so two trees can be compared as two maps. Failures do not
 * throw: an unreadable file becomes a marker text, and a folder that cannot be listed adds no
 * entries.
 */
#include "support/file_bytes.h"

#include <vector>

void WriteBytes(const std::string& path, const std::string& bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    if (!bytes.empty()) ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

std::string ReadBytes(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<missing>";
    std::string bytes;
    std::vector<char> block(1 << 16);
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with zero bytes, so both tests are needed to stop:
    // 70000 bytes arrive as 65536, then 4464, then 0.
    while (::ReadFile(h, block.data(), static_cast<DWORD>(block.size()), &got, nullptr) && got > 0)
        bytes.append(block.data(), got);
    CloseHandle(h);
    return bytes;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsDirectory(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

void MakeDirectory(const std::string& path) { CreateDirectoryA(path.c_str(), nullptr); }

std::string PatternBytes(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    // Unsigned arithmetic wraps, so a seed gives the same bytes on each run; seed 0 starts at x =
    // 1 and its first byte is 0xC6.
    unsigned x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        bytes[i] = static_cast<char>((x >> 16) ^ i);
    }
    return bytes;
}

namespace {

void CollectTree(const std::string& root, const std::string& rel, std::map<std::string, std::string>& out) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((root + (rel.empty() ? "" : "\\" + rel) + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = fd.cFileName;
        if (name == "." || name == "..") continue;
        std::string sub = rel.empty() ? name : rel + "\\" + name;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            out[sub] = "<dir>";
            // A link is recorded as a folder but not entered, so a junction pointing back up the
            // tree cannot make the recursion endless.
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) CollectTree(root, sub, out);
        } else {
            out[sub] = ReadBytes(root + "\\" + sub);
        }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

}  // namespace

std::map<std::string, std::string> TreeContents(const std::string& path) {
    std::map<std::string, std::string> out;
    CollectTree(path, "", out);
    return out;
}

std::string ShortPathOf(const std::string& path) {
    char buffer[MAX_PATH] = {};
    DWORD n = GetShortPathNameA(path.c_str(), buffer, MAX_PATH);
    // When the buffer is too small the call returns the size it needs, not a length, so only 0 < n
    // < MAX_PATH means that the buffer holds the name.
    return n > 0 && n < MAX_PATH ? std::string(buffer, n) : path;
}
