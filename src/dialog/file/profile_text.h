#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// A profile (INI) file held in memory, read once and written once, with the
// lookup rules of GetPrivateProfileStringA: lines end at CR or LF, blanks
// (ASCII controls, space, Ctrl+Z) around lines, names and values are
// trimmed, section and key names compare without regard to ASCII letter
// case, the first section and the first key of a name win, a name without
// "=" has no value, a value enclosed in one pair of matching quotes is
// answered without them; a double-byte pair that is no character reads as
// the middle dot.  A file that begins with a UTF-16 or UTF-8
// byte-order mark is read in that encoding, as the profile functions do;
// everything else is code page 932.  Writing a key changes its first
// occurrence (or appends it to the first section of the name, or a new
// section at the end); every other line of the file stays as it was read.
//
// No system call: the dialog file code builds natively for the fuzzers.
class ProfileText {
public:
    // Replaces the contents with a file's bytes.
    void Parse(const char* bytes, size_t size);

    // The value as the profile functions answer it; null when the section or
    // the key does not exist.
    const std::string* Find(const std::string& section, const std::string& key) const;
    // Sets a key to a value so that Find answers exactly that value: values
    // the profile rules would trim or unquote are written inside quotes.  Line
    // breaks cannot be stored: the caller encodes them (what is left is
    // encoded here).  A key that readers would split at its own "=" or take
    // for a section ("[x]...") is not written: false.
    bool Set(const std::string& section, const std::string& key, const std::string& value);

    // Number of entries (keys and other lines) of a section, 0 when none.
    size_t EntryCount(const std::string& section) const;
    size_t SectionCount() const { return sections_.size(); }
    size_t TotalEntries() const { return totalEntries_; }

    // The file's bytes: CRLF line ends, code page 932.
    std::string Serialize() const;

    // The name form lookups compare: ASCII letters in one case.
    static std::string FoldName(const std::string& name);
    // The form under which a section or key name is found: two names with
    // the same form are one name in the file.
    static std::string NameKey(const std::string& name);

private:
    struct Entry {
        std::string key;     // the name as written (blank-trimmed)
        std::string value;   // after "=", trimmed; quotes kept
        std::string answer;  // what a read gives: value without enclosing quotes
        bool hasValue;       // false for a line without "="
    };
    struct Section {
        std::string name;
        bool hasHeader;  // false for the lines before the first header
        std::vector<Entry> entries;
        std::unordered_map<std::string, size_t> keys;  // folded key -> first entry
    };
    Section& NewSection(const std::string& name, bool hasHeader);
    void AddEntry(Section& section, Entry entry);
    void ParseText(const std::string& text);

    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> index_;  // folded name -> first section
    size_t totalEntries_ = 0;
};

// Dialog-file texts: a line feed is kept as backslash and n.  Both directions
// step by characters of code page 932, so a double-byte character whose
// second byte is a backslash is never taken for the start of a pair.  A CR
// (alone or before LF) is written as a line break too: a raw CR would end the
// line in the file.
std::string EncodeFileText(const std::string& text);
std::string DecodeFileText(const std::string& value);
