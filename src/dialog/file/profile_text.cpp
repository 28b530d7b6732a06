#include "dialog/file/profile_text.h"

#include <cstdint>

#include "base/char_class.h"
#include "base/text_system.h"

namespace {

// Code page 932 stepping: a lead byte takes the next byte with it whatever
// it is, as the system's conversion does (a lead byte before LF swallows it).
size_t CharLength(const std::string& s, size_t i) {
    return static_cast<size_t>(CharClass::CharSize(s.data(), static_cast<int>(s.size()), static_cast<int>(i)));
}

// The blanks the profile functions trim: the ASCII controls 9-13, space and
// Ctrl+Z.  No double-byte character is one.
bool IsBlankChar(const std::string& s, size_t i, size_t n) {
    if (n != 1) return false;
    unsigned char c = static_cast<unsigned char>(s[i]);
    return c == ' ' || (c >= 9 && c <= 13) || c == 0x1A;
}

// The text without blank characters at either end.  A blank is one byte
// that starts a character of its own (a lead byte takes the next byte, blank
// or not).
std::string Trimmed(const std::string& s) {
    size_t first = 0;
    while (first < s.size() && IsBlankChar(s, first, CharLength(s, first))) ++first;
    size_t last = s.size();
    while (last > first && IsBlankChar(s, last - 1, 1) &&
           CharClass::StartsCharAt(s.data(), static_cast<int>(last - 1), static_cast<int>(first)))
        --last;
    return s.substr(first, last - first);
}

// Line breaks cannot live in a line: kept as backslash and n.
std::string WithoutBreaks(const std::string& s) {
    if (s.find_first_of("\r\n") == std::string::npos) return s;
    return EncodeFileText(s);
}

// What Set writes after "key=" for a value: one more pair of quotes
// around a value the readers would trim or unquote.
std::string Quoted(const std::string& value) {
    if (value.empty()) return value;
    bool blankEnd = Trimmed(value).size() != value.size();
    char first = value.front();
    bool quotedLook = (first == '"' || first == '\'') && value.size() >= 2 && value.back() == first;
    return blankEnd || quotedLook ? "\"" + value + "\"" : value;
}

// The text up to its first zero byte (the profile functions keep C strings).
std::string UpToZero(const char* p, size_t n) {
    size_t length = 0;
    while (length < n && p[length] != '\0') ++length;
    return std::string(p, length);
}

void AppendUtf16(std::wstring& out, uint32_t code) {
    if (code >= 0x10000 && code <= 0x10FFFF && sizeof(wchar_t) == 2) {
        code -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (code & 0x3FF)));
    } else {
        out.push_back(static_cast<wchar_t>(code > 0x10FFFF ? 0xFFFD : code));
    }
}

// UTF-8 to wide characters; a malformed sequence gives U+FFFD per byte.
std::wstring WideFromUtf8(const unsigned char* p, size_t n) {
    std::wstring out;
    out.reserve(n);
    size_t i = 0;
    while (i < n) {
        unsigned char c = p[i];
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0) {
            out.push_back(static_cast<wchar_t>(0xFFFD));
            ++i;
            continue;
        }
        uint32_t code = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(static_cast<wchar_t>(0xFFFD));
            ++i;
            continue;
        }
        AppendUtf16(out, code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::wstring WideFromUtf16(const unsigned char* p, size_t n, bool bigEndian) {
    std::wstring out;
    out.reserve(n / 2);
    for (size_t i = 0; i + 1 < n; i += 2) {
        unsigned unit = bigEndian ? (p[i] << 8 | p[i + 1]) : (p[i] | p[i + 1] << 8);
        out.push_back(static_cast<wchar_t>(unit));
    }
    return out;
}

std::string CodePageFromWide(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    int need = text_system::FromWide(wide.data(), static_cast<int>(wide.size()), nullptr, 0);
    if (need <= 0) return std::string();
    std::string out(static_cast<size_t>(need), '\0');
    int made = text_system::FromWide(wide.data(), static_cast<int>(wide.size()), &out[0], need);
    out.resize(made > 0 ? static_cast<size_t>(made) : 0);
    return out;
}

// The second bytes of code page 932's double-byte characters.
bool IsSecondByte(char c) {
    unsigned char b = static_cast<unsigned char>(c);
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// The system reads the file through its code page: a lead byte takes the
// next byte with it whatever that is, and a pair that is no character (or a
// lead byte at the very end) reads as the middle dot.
std::string AsTheSystemReadsIt(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (!CharClass::IsLead(text[i])) {
            out += text[i];
        } else if (i + 1 < text.size() && IsSecondByte(text[i + 1])) {
            out.append(text, i, 2);
            ++i;
        } else {
            out += "\x81\x45";
            ++i;
        }
    }
    return out;
}

// A section or key name as it is written and looked up: bytes as the system
// reads them, no line break, no blanks at the ends.
std::string NameForm(const std::string& name) { return Trimmed(WithoutBreaks(AsTheSystemReadsIt(name))); }

// A key that a reader would split at its own "=" or take for a section.
bool IsUnwritableKey(const std::string& key) {
    bool bracket = false;
    for (size_t i = 0; i < key.size(); i += CharLength(key, i)) {
        if (key[i] == '=') return true;
        if (key[i] == ']') bracket = true;
    }
    return key[0] == '[' && bracket;
}

// A value enclosed in one pair of the same quote reads without them.
std::string Unquoted(const std::string& value) {
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

std::string ProfileText::FoldName(const std::string& name) {
    // Only ASCII letters, stepping over double-byte characters whose second
    // byte looks like one.
    std::string out = name;
    for (size_t i = 0; i < out.size(); i += CharLength(out, i))
        if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
    return out;
}

std::string ProfileText::NameKey(const std::string& name) { return FoldName(NameForm(name)); }

ProfileText::Section& ProfileText::NewSection(const std::string& name, bool hasHeader) {
    sections_.push_back(Section{name, hasHeader, {}, {}});
    // A header with an empty name is never found; the lines before the
    // first header are found under the empty name.
    if (!name.empty() || !hasHeader) index_.emplace(FoldName(name), sections_.size() - 1);
    return sections_.back();
}

void ProfileText::AddEntry(Section& section, Entry entry) {
    section.keys.emplace(FoldName(entry.key), section.entries.size());
    section.entries.push_back(std::move(entry));
    ++totalEntries_;
}

void ProfileText::Parse(const char* bytes, size_t size) {
    sections_.clear();
    index_.clear();
    totalEntries_ = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    if (size >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        ParseText(CodePageFromWide(WideFromUtf16(p + 2, size - 2, false)));
    } else if (size >= 2 && p[0] == 0xFE && p[1] == 0xFF) {
        ParseText(CodePageFromWide(WideFromUtf16(p + 2, size - 2, true)));
    } else if (size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        ParseText(CodePageFromWide(WideFromUtf8(p + 3, size - 3)));
    } else {
        ParseText(AsTheSystemReadsIt(std::string(bytes, size)));
    }
}

void ProfileText::ParseText(const std::string& text) {
    Section* current = nullptr;
    size_t start = 0;
    while (start < text.size()) {
        // A line ends at a CR or an LF.
        size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') end += CharLength(text, end);
        size_t next = end < text.size() ? end + 1 : end;
        std::string line = Trimmed(text.substr(start, end - start));
        start = next;
        if (line.empty()) continue;
        if (line[0] == '[') {
            size_t close = std::string::npos;
            for (size_t i = 0; i < line.size(); i += CharLength(line, i))
                if (line[i] == ']') close = i;
            if (close != std::string::npos) {
                current = &NewSection(Trimmed(UpToZero(line.data() + 1, close - 1)), true);
                continue;
            }
        }
        if (!current) current = &NewSection(std::string(), false);
        Entry entry;
        size_t equals = std::string::npos;
        for (size_t i = 0; i < line.size(); i += CharLength(line, i)) {
            if (line[i] == '=') {
                equals = i;
                break;
            }
        }
        if (equals == std::string::npos) {
            entry.key = UpToZero(line.data(), line.size());
            entry.hasValue = false;
        } else {
            entry.key = Trimmed(UpToZero(line.data(), equals));
            entry.value = Trimmed(UpToZero(line.data() + equals + 1, line.size() - equals - 1));
            entry.answer = Unquoted(entry.value);
            entry.hasValue = true;
        }
        AddEntry(*current, std::move(entry));
    }
}

const std::string* ProfileText::Find(const std::string& section, const std::string& key) const {
    // The names asked for pass through the code page as the file did.
    auto s = index_.find(FoldName(NameForm(section)));
    if (s == index_.end()) return nullptr;
    const Section& found = sections_[s->second];
    auto k = found.keys.find(FoldName(NameForm(key)));
    if (k == found.keys.end()) return nullptr;
    // A line without "=" is a name with no value: it reads as missing.
    const Entry& entry = found.entries[k->second];
    return entry.hasValue ? &entry.answer : nullptr;
}

bool ProfileText::Set(const std::string& section, const std::string& key, const std::string& value) {
    std::string sectionName = NameForm(section);
    std::string keyName = NameForm(key);
    if (sectionName.empty() || keyName.empty() || IsUnwritableKey(keyName)) return false;
    // Bytes that are no character are written as the system would read them,
    // so that a lone lead byte can never swallow the byte after it.
    std::string written = Quoted(WithoutBreaks(AsTheSystemReadsIt(UpToZero(value.data(), value.size()))));
    auto s = index_.find(FoldName(sectionName));
    Section& target = s == index_.end() ? NewSection(sectionName, true) : sections_[s->second];
    auto k = target.keys.find(FoldName(keyName));
    if (k != target.keys.end()) {
        Entry& entry = target.entries[k->second];
        entry.value = written;
        entry.answer = Unquoted(written);
        entry.hasValue = true;
        return true;
    }
    AddEntry(target, Entry{keyName, written, Unquoted(written), true});
    return true;
}

size_t ProfileText::EntryCount(const std::string& section) const {
    auto s = index_.find(FoldName(NameForm(section)));
    return s == index_.end() ? 0 : sections_[s->second].entries.size();
}

std::string ProfileText::Serialize() const {
    size_t total = 0;
    for (const Section& section : sections_) {
        total += section.name.size() + 4;
        for (const Entry& entry : section.entries) total += entry.key.size() + entry.value.size() + 3;
    }
    std::string out;
    out.reserve(total);
    for (const Section& section : sections_) {
        if (section.hasHeader) {
            out += '[';
            out += section.name;
            out += "]\r\n";
        }
        for (const Entry& entry : section.entries) {
            out += entry.key;
            if (entry.hasValue) {
                out += '=';
                out += entry.value;
            }
            out += "\r\n";
        }
    }
    return out;
}

std::string EncodeFileText(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        size_t n = CharLength(text, i);
        if (n == 1 && text[i] == '\r') {
            out += "\\n";
            // CR LF is one line break.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (n == 1 && text[i] == '\n') {
            out += "\\n";
        } else {
            out.append(text, i, n);
        }
        i += n;
    }
    return out;
}

std::string DecodeFileText(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size();) {
        size_t n = CharLength(value, i);
        if (n == 1 && value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            i += 2;
            continue;
        }
        out.append(value, i, n);
        i += n;
    }
    return out;
}
