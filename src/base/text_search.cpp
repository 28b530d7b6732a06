#include "base/text_search.h"

#include "base/char_class.h"

#include <cstdint>
#include <cstring>

namespace {

inline bool Lead(unsigned char c) { return (CharClass::kTable[c] & CharClass::kLead) != 0; }

// The first i >= from with s[i] == c, or n; eight bytes at a time, reading
// aligned words inside the text only.
int SkipToByte(const unsigned char* s, int from, int n, unsigned char c) {
    int i = from;
    for (; i < n && (reinterpret_cast<uintptr_t>(s + i) & 7); ++i)
        if (s[i] == c) return i;
    const uint64_t ones = 0x0101010101010101ULL;
    const uint64_t highs = 0x8080808080808080ULL;
    const uint64_t pattern = ones * c;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, s + i, 8);
        w ^= pattern;
        if ((w - ones) & ~w & highs) break;
    }
    while (i < n && s[i] != c) ++i;
    return i;
}

}  // namespace

TextSearch::TextSearch(const char* text, int len, const char* pattern, int plen)
    : s_(reinterpret_cast<const unsigned char*>(text)),
      n_(len),
      p_(reinterpret_cast<const unsigned char*>(pattern)),
      m_(plen),
      fail_(shortFail_) {
    if (m_ > kShortPattern) {
        longFail_.assign(static_cast<size_t>(m_), 0);
        fail_ = longFail_.data();
    }
    if (m_ > 0) fail_[0] = 0;
    // fail_[j]: length of the longest proper border of pattern[0..j].
    for (int j = 1, k = 0; j < m_; ++j) {
        while (k > 0 && p_[j] != p_[k]) k = fail_[k - 1];
        if (p_[j] == p_[k]) ++k;
        fail_[j] = k;
    }
    int j = 0;
    while (j < m_) j += Lead(p_[j]) ? 2 : 1;
    endsOnBoundary_ = (j == m_);
}

void TextSearch::RestartAt(int pos) {
    i_ = pos;
    k_ = 0;
    known_ = pos;
}

// Each answer moves the known boundary to p (or past the character p is
// inside), so the lead-byte runs looked at never overlap and the whole search
// stays linear.
bool TextSearch::IsCharStart(int p) {
    if (p >= n_) return true;
    bool start = CharClass::StartsCharAt(reinterpret_cast<const char*>(s_), p, known_);
    known_ = start ? p : p + 1;
    return start;
}

int TextSearch::Next() {
    const unsigned char* s = s_;
    const unsigned char* p = p_;
    const unsigned char first = p[0];
    int i = i_;
    int k = k_;
    int found = -1;
    while (i < n_) {
        if (k == 0) {
            i = SkipToByte(s, i, n_, first);
            if (i == n_) break;
        }
        while (k > 0 && s[i] != p[k]) k = fail_[k - 1];
        if (s[i] == p[k]) ++k;
        ++i;
        if (k == m_) {
            int at = i - m_;
            k = fail_[m_ - 1];
            if (IsCharStart(at) && (endsOnBoundary_ || i == n_)) {
                found = at;
                break;
            }
        }
    }
    i_ = i;
    k_ = k;
    return found;
}
