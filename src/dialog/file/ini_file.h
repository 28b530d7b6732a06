#pragma once
#include <cstdint>
#include <string>

#include "base/string_buffer.h"
#include "dialog/file/profile_text.h"

// A key of a list: prefix and the index in decimal ("Item_" 3 -> "Item_3").
inline std::string Indexed(const char* prefix, int n) { return prefix + std::to_string(n); }

// Typed access to a dialog file.  The file is read once into memory, every
// read and write works there, and Commit writes it once: the profile
// functions would read or rewrite the whole file for every key.  Reads follow
// GetPrivateProfileStringA exactly (ProfileText), so other readers of the
// file see what this one sees.  Reads and writes go to the current section.
//
//   int     "%d" of the 32-bit value; read as the decimal integer of at most
//           15 characters (anything else reads 0)
//   16-bit  the value as unsigned 16 bits, written as an int
//   text    line feeds kept as backslash and n; read whole
// A missing key reads as 0 or "".
class IniFile {
public:
    // The largest file taken in: every file a dialog of this library writes
    // is far smaller.
    static constexpr size_t kMaxFileBytes = 64u << 20;

    // Reads the file at a resolved path.  A missing file reads as empty when
    // allowMissing is set; a directory, a file that cannot be opened or read,
    // or one above the size bound: false.
    bool Open(const StringBuffer& path, bool allowMissing);
    // Writes the contents over the file: a new file beside it replaces the
    // old one only once it is complete, so a failure leaves the old file
    // whole.  A read-only target is refused.  1 when written.
    bool Commit();

    void Use(const std::string& section) { section_ = section; }

    void WriteInt(const std::string& key, int value);
    void Write16(const std::string& key, unsigned value);
    void WriteText(const std::string& key, const StringBuffer& text);
    void WriteText(const std::string& key, const std::string& text);

    int ReadInt(const std::string& key) const;
    uint16_t Read16(const std::string& key) const;
    StringBuffer ReadText(const std::string& key) const;
    std::string ReadRaw(const std::string& key) const;

    // Entries of the current section: no list read from it can be longer.
    int EntriesHere() const;
    int SectionCount() const { return static_cast<int>(profile_.SectionCount()); }

    // The file's Version begins with '2' or above: window styles and font
    // names are read.
    bool modernVersion = true;

private:
    std::string path_;
    std::string section_;
    ProfileText profile_;
};

// The decimal integer reading of an int key's text (at most 15 characters).
int ReadIntText(const std::string& value);
