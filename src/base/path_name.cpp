/*
 * Classifies a path by the form of its root, counts the components after it and asks the file
 * system for its attributes. Edits change the text through StringBuffer and then call Analyse,
 * which rebuilds kind, root length, depth and find data together. The component edits read those
 * cached values, so they must match the text beforehand.
 */
#include "base/path_name.h"

#include <cstring>

#include "base/char_class.h"
#include "base/internal_error.h"
#include "base/path_separators.h"
#include "base/unique_handle.h"

PathName::PathName() { Analyse(); }

PathName::PathName(const StringBuffer& text) : StringBuffer(text) { Analyse(); }

PathName::PathName(const char* text) : StringBuffer(text) { Analyse(); }

PathName& PathName::operator=(const StringBuffer& text) {
    StringBuffer::operator=(text);
    Analyse();
    return *this;
}

void PathName::Assign(const char* text, int offset, int count) {
    StringBuffer::Assign(text, offset, count);
    Analyse();
}

unsigned PathName::Classify(const char* s, int* rootLength) {
    *rootLength = 0;
    if (!IsReadable(s)) return PathKind::kInvalid;
    int len = static_cast<int>(std::strlen(s));
    if (len == 0) return 0;
    if (len >= 2 && s[1] == ':' && !CharClass::IsAlpha(s[0])) return PathKind::kInvalid;

    unsigned kind = 0;
    int root = 0;
    if (s[0] == '\\' && len >= 2 && s[1] == '\\') {
        if (len == 2 || s[2] == '\\') return PathKind::kInvalid;  // empty server name
        // For "\\srv\share\dir" the server ends at 5 and the share at 11, so the root is 12 bytes
        // long, counting the separator after the share.
        int serverEnd = PathSeparators::Next(s, len, 2);
        kind = PathKind::kUnc | PathKind::kServer;
        root = serverEnd;
        if (serverEnd < len) {
            int shareEnd = PathSeparators::Next(s, len, serverEnd + 1);
            if (shareEnd == serverEnd + 1) {
                if (shareEnd < len) return PathKind::kInvalid;  // empty share name, then more
                root = len;                                     // "\\server\"
            } else {
                kind |= PathKind::kShare;
                root = shareEnd;
                if (shareEnd < len) {
                    kind |= PathKind::kRooted;
                    root = shareEnd + 1;
                }
            }
        }
    } else if (s[0] == '\\') {
        kind = PathKind::kRooted;
        root = 1;
    } else if (len >= 2 && s[1] == ':') {
        // "C:dir" stays relative to the drive's current directory with a root of 2; "C:\dir" is
        // rooted with a root of 3.
        kind = PathKind::kDrive;
        root = 2;
        if (len >= 3 && s[2] == '\\') {
            kind |= PathKind::kRooted;
            root = 3;
        }
    }
    if (root < len) kind |= PathKind::kComponents;
    *rootLength = root;
    return kind;
}

void PathName::Analyse() {
    kind_ = Classify(c_str(), &rootLength_);
    depth_ = 0;
    if (kind_ & PathKind::kComponents) {
        // Drops one trailing separator, so that "C:\dir\" counts one component and not two. A bare
        // "C:\" keeps its separator, as it has no component bit.
        if (EndsWithSeparator() && Length() - 1 >= rootLength_) {
            StringBuffer::Truncate(Length() - 1);
            kind_ = Classify(c_str(), &rootLength_);
        }
        // Tested again because the cut can leave just the root, as when "C:\" was followed by one
        // more separator.
        if (kind_ & PathKind::kComponents) {
            const char* s = c_str();
            int len = Length();
            depth_ = 1;
            // Moves by whole characters, since the second byte of a double-byte character can have
            // the value of a backslash.
            for (int i = rootLength_; i < len; i += CharClass::CharSize(s, len, i))
                if (s[i] == '\\') ++depth_;
        }
    }
    findData_ = WIN32_FIND_DATAA{};
    findData_.dwFileAttributes = INVALID_FILE_ATTRIBUTES;
    if (kind_ & PathKind::kInvalid) return;
    // FindFirstFileA would expand a wildcard and report some matching file instead of this path.
    if (FindChar('*') >= 0 || FindChar('?') >= 0) return;
    if (depth_ == 0) {
        bool uncRoot = (kind_ & PathKind::kUnc) != 0;
        bool driveRoot = (kind_ & (PathKind::kDrive | PathKind::kRooted)) == (PathKind::kDrive | PathKind::kRooted);
        if (uncRoot || driveRoot) {
            // FindFirstFileA cannot open a root directory, so a drive root or share is taken as a
            // directory without asking. A server without a share keeps the invalid attributes.
            if (!(uncRoot && !(kind_ & PathKind::kShare))) findData_.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
            return;
        }
    }
    if (IsEmpty()) return;
    UniqueFindHandle search(FindFirstFileA(c_str(), &findData_));
    if (!search) {
        findData_ = WIN32_FIND_DATAA{};
        findData_.dwFileAttributes = INVALID_FILE_ATTRIBUTES;
    }
}

bool PathName::EndsWithSeparator() const { return PathSeparators::EndsWith(c_str(), Length()); }

void PathName::AppendComponent(const StringBuffer& part) {
    if (part.IsEmpty()) return;
    const char* p = part.c_str();
    // "\sub" and "sub" are appended alike; a lone separator adds nothing.
    if (p[0] == '\\') ++p;
    if (*p == 0) return;
    StringBuffer tail(p);  // part may share our representation
    if (!EndsWithSeparator()) AppendChar('\\');
    Append(tail);
    Analyse();
}

void PathName::RemoveComponents(int n) {
    if (depth_ == 0) return;
    // A negative or too large n removes every component and leaves the root.
    if (n < 0 || n > depth_) n = depth_;
    int keep = depth_ - n;
    const char* s = c_str();
    int len = Length();
    int cut = rootLength_;
    // Walks over the components to keep. For "C:\a\b\c" and n = 1, cut goes 3, 5, 7, leaving
    // "C:\a\b\", whose last separator Analyse then drops.
    for (int k = 0; k < keep; ++k) {
        int sep = PathSeparators::Next(s, len, cut);
        if (sep >= len) {
            InternalError("pathname", 159);
            return;
        }
        cut = sep + 1;
    }
    StringBuffer::Truncate(cut);
    Analyse();
}

void PathName::ReplaceLast(const StringBuffer& part) {
    // On a bare root nothing is removed, so the part is simply appended; an empty part only
    // removes the last component.
    RemoveComponents(1);
    AppendComponent(part);
}
