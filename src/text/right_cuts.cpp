#include "text/right_cuts.h"

namespace {

// max(total - n, 0) without overflow for any n; a negative n gives a start
// beyond the end, hence "".
int StartOfLast(int total, int n) {
    long long start = static_cast<long long>(total) - n;
    if (start < 0) return 0;
    return start > total ? total : static_cast<int>(start);
}

}  // namespace

StringBuffer RightBytes(const StringBuffer& text, int n) { return text.Mid(StartOfLast(text.Length(), n), n); }

StringBuffer RightChars(const StringBuffer& text, int n) { return text.Mid2(StartOfLast(text.CharCount(), n), n); }
