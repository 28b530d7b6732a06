/*
 * Appends one file to another, or hands the work to CopyItem when the target is empty. The target
 * is checked before anything is opened; then the write position is set, the source is copied in
 * blocks, and a failure winds the target back. The target's last byte, read before copying, serves
 * both the text-mode choice and that rollback.
 */
#include "files/append_copy.h"

#include <windows.h>

#include "base/dir_list.h"
#include "base/path_name.h"
#include "base/unique_handle.h"
#include "files/copy_move.h"
#include "files/file_op_flags.h"

namespace files {

namespace {

constexpr DWORD kBlock = 1024;
constexpr char kEndOfFile = 0x1A;

// Share mode 0 refuses other openers while the handle lives, so naming one file as both target and
// source fails at the second open.
UniqueFile OpenExclusive(const char* path, DWORD access) {
    return UniqueFile(CreateFileA(path, access, 0, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

bool SeekTo(HANDLE file, LONGLONG offset) {
    LARGE_INTEGER position;
    position.QuadPart = offset;
    return SetFilePointerEx(file, position, nullptr, FILE_BEGIN) != FALSE;
}

// Copies source onto the end of target (positioned), block by block.
bool AppendBlocks(HANDLE source, HANDLE target) {
    char block[kBlock];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(source, block, kBlock, &got, nullptr)) return false;
        DWORD written = 0;
        if (got > 0 && (!WriteFile(target, block, got, &written, nullptr) || written != got)) return false;
        // A short read means the end: 2500 bytes go as 1024, 1024 and 452; 2048 bytes need a third
        // read, which returns 0 and writes nothing.
        if (got < kBlock) return true;
    }
}

}  // namespace

int AppendCopy(const DirList& dirs, const StringBuffer& targetText, const StringBuffer& sourceText, bool text) {
    PathName target, source;
    if (!dirs.ResolvePath(targetText, target, false) || !dirs.ResolvePath(sourceText, source, true)) return 0;
    if (!target.Exists() || target.IsDirectory()) return 0;
    // A read-only target is not written to (checked here: not every file
    // system refuses the opening).
    if (target.Attributes() & FILE_ATTRIBUTE_READONLY) return 0;
    if (target.FindData().nFileSizeHigh == 0 && target.FindData().nFileSizeLow == 0)
        return CopyItem(source, target.ToWide(), OPT_FORCE_OVERWRITE, nullptr) == 0;

    UniqueFile out = OpenExclusive(target.c_str(), GENERIC_READ | GENERIC_WRITE);
    if (!out) return 0;
    UniqueFile in = OpenExclusive(source.c_str(), GENERIC_READ);
    if (!in) return 0;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(out.Get(), &size) || size.QuadPart == 0) return 0;

    char last = 0;
    DWORD got = 0;
    if (!SeekTo(out.Get(), size.QuadPart - 1) || !ReadFile(out.Get(), &last, 1, &got, nullptr) || got != 1) return 0;
    // For a 10-byte target ending in the mark, end is 9 and the first source byte lands on the
    // mark.
    const LONGLONG end = (text && last == kEndOfFile) ? size.QuadPart - 1 : size.QuadPart;
    if (!SeekTo(out.Get(), end)) return 0;

    if (AppendBlocks(in.Get(), out.Get()) && FlushFileBuffers(out.Get())) return 1;
    // A failed append leaves the target as it was: cut back, mark restored.
    if (SeekTo(out.Get(), size.QuadPart - 1)) {
        // Writing this byte at size - 1 moves the file pointer to size, which is where
        // SetEndOfFile then cuts.
        DWORD written = 0;
        WriteFile(out.Get(), &last, 1, &written, nullptr);
        SetEndOfFile(out.Get());
    }
    return 0;
}

}  // namespace files
