#pragma once
#include <array>
#include <optional>
#include <string>

#include "base/path_name.h"
#include "base/string_buffer.h"

// The library's own per-drive current directories, and the one routine that
// makes every path a macro passes absolute.
class DirList {
public:
    static constexpr int kDrives = 32;

    // Reads the process's current directory (the Windows directory when that
    // is not on a drive) and gives every present drive a slot.  With
    // synchronise set, ChangeDirectory also moves the process's directory.
    explicit DirList(bool synchronise);

    // Makes path absolute into out: 1 on success (with mustExist, only when
    // the file or directory exists), 0 for a malformed path.
    int ResolvePath(const StringBuffer& path, PathName& out, bool mustExist) const;
    // n = 0: the current drive's directory; 1..32: drive slot n-1 (1 = A:).
    std::optional<StringBuffer> DriveDirectory(int n) const;
    // Makes an existing directory on a drive current; its text, or nothing.
    std::optional<StringBuffer> ChangeDirectory(const StringBuffer& path);
    int CurrentDrive() const { return current_; }

    // Appends tail to base with exactly one separator between them.
    static void JoinPath(std::string& base, const char* tail);
    // Keeps the root of an absolute candidate and folds its "." and ".."
    // components; false (after an internal-error report) for a UNC candidate
    // without a separator after the server name.
    static bool NormalizeComponents(const std::string& candidate, std::string& out);

private:
    std::array<std::optional<StringBuffer>, kDrives> slots_;
    int current_ = 0;
    bool synchronise_;
};
