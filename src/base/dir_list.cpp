#include "base/dir_list.h"

#include <windows.h>

#include <vector>

#include "base/char_class.h"
#include "base/internal_error.h"
#include "base/path_separators.h"
#include "base/shown_name.h"

namespace {

size_t NextSeparator(const std::string& s, size_t i) {
    return static_cast<size_t>(PathSeparators::Next(s.data(), static_cast<int>(s.size()), static_cast<int>(i)));
}

char UpperLetter(char c) { return CharClass::IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

// A text from a "buffer too small" API, grown until it fits.
template <class F>
std::string GrowingRead(F read) {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        DWORD n = read(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return std::string();
        if (n < buffer.size()) return std::string(buffer.data(), n);
        buffer.resize(n + 1);
    }
}

// The process's directory as a macro may be shown it: read wide and written
// exactly, a component that code page 932 cannot write as its short name
// (shown_name); "" when there is no such form.
std::string ProcessDirectory() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (n == 0) return std::string();
        if (n < buffer.size()) return shown_name::PathOf(std::wstring(buffer.data(), n)).value_or(std::string());
        buffer.resize(n + 1);
    }
}

std::string StartDirectory() {
    std::string dir = ProcessDirectory();
    if (dir.empty() || !CharClass::IsAlpha(dir[0]))
        dir = GrowingRead([](char* b, DWORD n) { return GetWindowsDirectoryA(b, n); });
    if (dir.size() < 2 || !CharClass::IsAlpha(dir[0]) || dir[1] != ':') dir = "C:\\";
    return dir;
}

}  // namespace

DirList::DirList(bool synchronise) : synchronise_(synchronise) {
    std::string start = StartDirectory();
    current_ = UpperLetter(start[0]) - 'A';
    DWORD present = GetLogicalDrives();
    for (int i = 0; i < kDrives; ++i) {
        if (!(present & (1u << i))) continue;
        char root[4] = {static_cast<char>('A' + i), ':', '\\', 0};
        slots_[i] = StringBuffer(root);
    }
    // The current drive always has its slot, even when the drive mask misses it.
    slots_[current_] = StringBuffer(start);
}

std::optional<StringBuffer> DirList::DriveDirectory(int n) const {
    if (n < 0 || n > kDrives) return std::nullopt;
    return slots_[n == 0 ? current_ : n - 1];
}

void DirList::JoinPath(std::string& base, const char* tail) {
    if (!PathSeparators::EndsWith(base)) base += '\\';
    base += tail;
}

bool DirList::NormalizeComponents(const std::string& s, std::string& out) {
    size_t root;
    if (s.size() >= 2 && s[0] == '\\' && s[1] == '\\') {
        size_t serverEnd = NextSeparator(s, 2);
        if (serverEnd >= s.size()) {
            InternalError("dirlist", 22);
            return false;
        }
        size_t shareEnd = NextSeparator(s, serverEnd + 1);
        root = shareEnd < s.size() ? shareEnd + 1 : s.size();
    } else {
        root = s.size() < 3 ? s.size() : 3;
    }

    std::vector<std::string> kept;
    for (size_t i = root; i < s.size();) {
        size_t end = NextSeparator(s, i);
        std::string part = s.substr(i, end - i);
        if (part == "..") {
            if (!kept.empty()) kept.pop_back();
        } else if (part != ".") {
            kept.push_back(std::move(part));
        }
        i = end + 1;
    }

    std::string result = s.substr(0, root);
    for (const auto& part : kept) {
        result += part;
        result += '\\';
    }
    if (!kept.empty()) result.pop_back();
    out = std::move(result);
    return true;
}

int DirList::ResolvePath(const StringBuffer& path, PathName& out, bool mustExist) const {
    if (path.IsEmpty()) {
        out = *slots_[current_];
        return 1;
    }
    int rootLength = 0;
    const unsigned kind = PathName::Classify(path.c_str(), &rootLength);
    if (kind & PathKind::kInvalid) return 0;
    const char* p = path.c_str();

    if ((kind & PathKind::kUnc) && !(kind & PathKind::kComponents)) {
        out = path;  // a bare server or share stays as given
        return mustExist ? out.Exists() : 1;
    }

    std::string candidate;
    candidate.reserve(MAX_PATH);
    if (kind & PathKind::kUnc) {
        candidate = p;
    } else if (kind & PathKind::kDrive) {
        const char letter = UpperLetter(p[0]);
        if (kind & PathKind::kRooted) {
            candidate = letter;
            candidate += p + 1;
        } else {
            const auto& slot = slots_[letter - 'A'];
            candidate = slot ? slot->str() : std::string{letter, ':', '\\'};
            JoinPath(candidate, p + 2);
        }
    } else if (kind & PathKind::kRooted) {
        candidate = {static_cast<char>('A' + current_), ':'};
        candidate += p;
    } else {
        candidate = slots_[current_]->str();
        JoinPath(candidate, p);
    }
    if (!PathSeparators::EndsWith(candidate)) candidate += '\\';

    std::string normal;
    if (!NormalizeComponents(candidate, normal)) return 0;
    out = StringBuffer(normal);
    return mustExist ? out.Exists() : 1;
}

std::optional<StringBuffer> DirList::ChangeDirectory(const StringBuffer& path) {
    if (path.IsEmpty()) return std::nullopt;
    PathName resolved;
    if (!ResolvePath(path, resolved, true)) return std::nullopt;
    if (!resolved.IsDirectory() || !CharClass::IsAlpha(resolved.At(0))) return std::nullopt;
    // A drive root is taken as present without a lookup; ask the system.
    DWORD attributes = GetFileAttributesA(resolved.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;

    const int drive = UpperLetter(resolved.At(0)) - 'A';
    StringBuffer text(resolved.c_str(), resolved.Length());
    slots_[drive] = text;
    current_ = drive;
    if (synchronise_) SetCurrentDirectoryA(text.c_str());
    return text;
}
