/*
 * Turns UTF-16 names and paths into CP932 text that still reaches the same entry. Each conversion
 * goes through text_system::ExactFromWide, and its failure is what brings in the short name.
 * NameOf settles one entry, RecordOf builds a find record on its answer, and PathOf tries the
 * whole path before it goes component by component and asks the file system for short names.
 */
#include "base/shown_name.h"

#include <cstring>

#include "base/text_system.h"
#include "base/unique_handle.h"

namespace shown_name {

namespace {

bool Exact(const wchar_t* text, std::string& out) { return text_system::ExactFromWide(text, -1, out); }

// Length of the root of an absolute wide path ("C:\", "\\server\share\"),
// or 0 when it has none that the components could be cut after.
size_t RootLength(const std::wstring& path) {
    if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\') return 3;
    if (path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\') {
        // For "\\srv\share\x" the server name ends at 5 and the share name at 11, so the root is
        // 12 long; without a separator after the share there is nothing to cut after.
        const size_t server = path.find(L'\\', 2);
        if (server == std::wstring::npos) return 0;
        const size_t share = path.find(L'\\', server + 1);
        return share == std::wstring::npos ? 0 : share + 1;
    }
    return 0;
}

}  // namespace

std::optional<std::string> NameOf(const wchar_t* name, const wchar_t* shortName) {
    std::string text;
    // Staying below MAX_PATH leaves room for the terminator that RecordOf copies along into
    // cFileName.
    if (Exact(name, text) && !text.empty() && text.size() < MAX_PATH) return text;
    if (shortName && shortName[0] && Exact(shortName, text) &&
        text.size() < sizeof(WIN32_FIND_DATAA::cAlternateFileName))
        return text;
    return std::nullopt;
}

bool RecordOf(const WIN32_FIND_DATAW& in, WIN32_FIND_DATAA& out) {
    out.dwFileAttributes = in.dwFileAttributes;
    out.ftCreationTime = in.ftCreationTime;
    out.ftLastAccessTime = in.ftLastAccessTime;
    out.ftLastWriteTime = in.ftLastWriteTime;
    out.nFileSizeHigh = in.nFileSizeHigh;
    out.nFileSizeLow = in.nFileSizeLow;
    out.dwReserved0 = in.dwReserved0;
    out.dwReserved1 = in.dwReserved1;
    out.cAlternateFileName[0] = 0;
    std::string alternate;
    if (in.cAlternateFileName[0] && Exact(in.cAlternateFileName, alternate) &&
        alternate.size() < sizeof(out.cAlternateFileName))
        std::memcpy(out.cAlternateFileName, alternate.c_str(), alternate.size() + 1);
    const std::optional<std::string> name = NameOf(in.cFileName, in.cAlternateFileName);
    if (!name) {
        out.cFileName[0] = 0;
        return false;
    }
    std::memcpy(out.cFileName, name->c_str(), name->size() + 1);
    return true;
}

std::optional<std::string> PathOf(const std::wstring& path) {
    std::string text;
    if (text_system::ExactFromWide(path.c_str(), static_cast<int>(path.size()), text)) return text;
    const size_t root = RootLength(path);
    // The root has to convert as it stands: no short name is looked up for a drive or share.
    if (root == 0 || !text_system::ExactFromWide(path.c_str(), static_cast<int>(root), text)) return std::nullopt;
    for (size_t at = root; at < path.size();) {
        size_t end = path.find(L'\\', at);
        if (end == std::wstring::npos) end = path.size();
        std::string part;
        if (!text_system::ExactFromWide(path.c_str() + at, static_cast<int>(end - at), part)) {
            // The entry itself tells its short name; a search text with
            // wildcards would find other entries.
            if (path.find_first_of(L"*?", at) < end) return std::nullopt;
            WIN32_FIND_DATAW found;
            // The lookup uses the original wide prefix up to this component, not the text built so
            // far, which may already hold short names.
            UniqueFindHandle find(FindFirstFileW(path.substr(0, end).c_str(), &found));
            if (!find || !found.cAlternateFileName[0] || !Exact(found.cAlternateFileName, part)) return std::nullopt;
        }
        text += part;
        // Added only where the path had one, so a trailing separator is kept and none is invented.
        if (end < path.size()) text += '\\';
        at = end + 1;
    }
    return text;
}

}  // namespace shown_name
