/*
 * Loads a profile-style file into memory, serves typed reads and writes from there, and writes the
 * result back on request. Open fills profile_ and remembers the path, and Commit serializes
 * profile_ to that same path, so Open comes first. The section set through Use applies to the key
 * accessors and to EntriesHere. Integers and text both pass through ProfileText as strings, and
 * changes reach the disk only at Commit.
 */
#include "dialog/file/ini_file.h"

#include <windows.h>

#include <cstdio>

#include "base/profile_names.h"
#include "base/unique_handle.h"
#include "text/int_reading.h"

namespace {

// A temporary name beside the target, unique in this process.
std::string TemporaryName(const std::string& target) {
    // Shared by all threads, hence the interlocked increment; the process id in the suffix
    // separates processes working on the same target.
    static LONG counter = 0;
    char suffix[48];
    snprintf(suffix, sizeof suffix, ".%lu-%ld.tmp", GetCurrentProcessId(), InterlockedIncrement(&counter));
    return target + suffix;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // At most 1 MiB per call, so the narrowing to DWORD cannot lose bits.
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        // A successful write of zero bytes counts as failure, since the loop would otherwise never
        // advance.
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

}  // namespace

int ReadIntText(const std::string& value) {
    // The profile read of an int has room for 15 characters.
    return ReadDecimalInt(value.substr(0, 15).c_str());
}

bool IniFile::Open(const StringBuffer& path, bool allowMissing) {
    path_ = path.str();
    // Emptied before anything can fail, so a failed Open never leaves the entries of a previous
    // file readable.
    profile_.Parse("", 0);
    // Keys this process wrote through the profile functions may still be
    // held in their cache: they go to the file first (a name they do not
    // take is in no cache of theirs).
    if (ProfileFunctionsTake(path_.c_str())) WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str());
    DWORD attributes = GetFileAttributesA(path_.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        return allowMissing && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND);
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    UniqueFile file(CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    // A device or a pipe could make the read wait without end.
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) return false;
    LARGE_INTEGER size = {};
    // The bound is checked before the buffer is allocated, and it also keeps the size passed to
    // ReadFile within a DWORD.
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > kMaxFileBytes)
        return false;
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        if (!ReadFile(file.Get(), &bytes[done], static_cast<DWORD>(bytes.size() - done), &got, nullptr)) return false;
        if (got == 0) break;  // the file shrank meanwhile
        done += got;
    }
    bytes.resize(done);
    profile_.Parse(bytes.data(), bytes.size());
    const std::string* version = profile_.Find("CommonProperty", "Version");
    // Only the first byte counts: "1.9" gives false, "2.0" gives true, and a missing or empty
    // Version gives false.
    modernVersion = version && !version->empty() && static_cast<unsigned char>((*version)[0]) >= '2';
    return true;
}

bool IniFile::Commit() {
    if (path_.empty()) return false;
    DWORD attributes = GetFileAttributesA(path_.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a target that does not
    // exist yet would look like a read-only directory and be refused.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        return false;
    std::string bytes = profile_.Serialize();
    std::string temporary = TemporaryName(path_);
    {
        // CREATE_NEW fails rather than overwrite an existing file of that name. The handle shares
        // nothing, so the block must close it before the move below.
        UniqueFile file(
            CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        bool written = WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get());
        if (!written) {
            // Closed first, because the unshared open handle would make the delete fail.
            file.Reset();
            DeleteFileA(temporary.c_str());
            return false;
        }
    }
    if (!MoveFileExA(temporary.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

void IniFile::WriteInt(const std::string& key, int value) {
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    profile_.Set(section_, key, text);
}

void IniFile::Write16(const std::string& key, unsigned value) { WriteInt(key, static_cast<int>(value & 0xFFFF)); }

void IniFile::WriteText(const std::string& key, const StringBuffer& text) { WriteText(key, text.str()); }

void IniFile::WriteText(const std::string& key, const std::string& text) {
    profile_.Set(section_, key, EncodeFileText(text));
}

std::string IniFile::ReadRaw(const std::string& key) const {
    const std::string* value = profile_.Find(section_, key);
    return value ? *value : std::string();
}

int IniFile::ReadInt(const std::string& key) const { return ReadIntText(ReadRaw(key)); }

// The cast keeps the low 16 bits, so a stored "-1" reads as 65535.
uint16_t IniFile::Read16(const std::string& key) const { return static_cast<uint16_t>(ReadInt(key)); }

StringBuffer IniFile::ReadText(const std::string& key) const { return StringBuffer(DecodeFileText(ReadRaw(key))); }

int IniFile::EntriesHere() const {
    size_t n = profile_.EntryCount(section_);
    return n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(n);
}
