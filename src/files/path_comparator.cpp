/*
 * Turns a key string into an ordering of directory records. The constructor translates the letters
 * into a short array of comparison functions and notes where the name stands among them; Compare
 * then runs the functions before that place and ends with the name. A bad key string throws from
 * the constructor, so a finished object has a usable order.
 */
#include "files/path_comparator.h"

#include <cstring>

#include "base/exceptions.h"

namespace {

// 0 for ".", 1 for "..", 2 for every other name.
int DotRank(const char* name) {
    if (name[0] != '.') return 2;
    if (name[1] == 0) return 0;
    return (name[1] == '.' && name[2] == 0) ? 1 : 2;
}

// The text after the last "." of a name, or "".  A "." byte is never the
// trail byte of a double-byte character, so a byte search is exact.
const char* Extension(const char* name) {
    const char* dot = std::strrchr(name, '.');
    return dot ? dot + 1 : "";
}

int CompareExtension(const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
    return lstrcmpA(Extension(a.cFileName), Extension(b.cFileName));
}

int CompareTime(const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
    return CompareFileTime(&a.ftLastWriteTime, &b.ftLastWriteTime);
}

int CompareSize(const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
    const unsigned long long x = (static_cast<unsigned long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
    const unsigned long long y = (static_cast<unsigned long long>(b.nFileSizeHigh) << 32) | b.nFileSizeLow;
    // Compared instead of subtracted, because a 64-bit difference need not fit the int result.
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

PathComparator::PathComparator(const StringBuffer& keys, bool descending) : descending_(descending) {
    bool seen[4] = {};
    const int n = keys.Length() < 4 ? keys.Length() : 4;
    for (int i = 0; i < n; ++i) {
        const char* letters = "nets";
        const char* at = std::strchr(letters, keys.At(i));
        // The zero byte needs its own test, since strchr would find it at the terminator of the
        // letters.
        if (keys.At(i) == 0 || !at) throw InvalidArgumentException();
        const int which = static_cast<int>(at - letters);
        // Refusing repeats also keeps keyCount_ within the three slots of keys_.
        if (seen[which]) throw InvalidArgumentException();
        seen[which] = true;
        switch (which) {
        // For "tne" this stores 1: the time is compared, then the name, and the extension in
        // keys_[1] is not reached.
        case 0: namePosition_ = keyCount_; break;
        case 1: keys_[keyCount_++] = CompareExtension; break;
        case 2: keys_[keyCount_++] = CompareTime; break;
        default: keys_[keyCount_++] = CompareSize; break;
        }
    }
    if (n == 0) throw InvalidArgumentException();
    if (namePosition_ < 0) namePosition_ = keyCount_;
}

int PathComparator::Compare(const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) const {
    const int ra = DotRank(a.cFileName);
    const int rb = DotRank(b.cFileName);
    // Returned without regard to descending_, so "." against "a" gives 0 - 2 = -2 in both
    // directions.
    if (ra != 2 || rb != 2) return ra - rb;

    const int byName = lstrcmpA(a.cFileName, b.cFileName);
    if (byName == 0) return 0;
    // The keys before the name decide first; the name itself always decides.
    int result = 0;
    for (int i = 0; i < namePosition_ && result == 0; ++i) result = keys_[i](a, b);
    if (result == 0) result = byName;
    return descending_ ? -result : result;
}
