#include "base/char_class.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace CharClass {
namespace {

constexpr unsigned char Classify(int b) {
    unsigned char bits = 0;
    if (b >= 0x61 && b <= 0x7A) bits |= kLower;
    if (b >= 0x41 && b <= 0x5A) bits |= kUpper;
    if (b >= 0x30 && b <= 0x39) bits |= kDigit | kHexDigit;
    if ((b >= 0x41 && b <= 0x46) || (b >= 0x61 && b <= 0x66)) bits |= kHexDigit;
    if ((b >= 0x09 && b <= 0x0D) || b == 0x20) bits |= kSpace;
    if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFB)) bits |= kLead;
    if ((b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFB)) bits |= kTrail;
    if ((b >= 0x09 && b <= 0x0D) || (b >= 0x20 && b <= 0x7F) || (b >= 0x80 && b <= 0xFB)) bits |= kPrintable;
    return bits;
}

struct Builder {
    unsigned char t[256];
    constexpr Builder() : t() {
        for (int b = 0; b < 256; ++b) t[b] = Classify(b);
    }
};
constexpr Builder kBuilt;

}  // namespace

const unsigned char kTable[256] = {
#define R(i)                                                                                                           \
    kBuilt.t[i], kBuilt.t[i + 1], kBuilt.t[i + 2], kBuilt.t[i + 3], kBuilt.t[i + 4], kBuilt.t[i + 5], kBuilt.t[i + 6], \
        kBuilt.t[i + 7]
#define R64(i) R(i), R(i + 8), R(i + 16), R(i + 24), R(i + 32), R(i + 40), R(i + 48), R(i + 56)
    R64(0), R64(64), R64(128), R64(192)
#undef R64
#undef R
};

namespace {

// A lead byte, by the ranges of the table, without a load.
inline unsigned LeadBit(unsigned char b) {
    return static_cast<unsigned>(static_cast<unsigned char>(b - 0x81) < 0x1F) |
           static_cast<unsigned>(static_cast<unsigned char>(b - 0xE0) < 0x1C);
}

// The lead bytes among p[0..63] as bits (bit i: p[i]).
inline uint64_t LeadMask(const unsigned char* p) {
#if defined(__SSE2__)
    // Signed compares after flipping the top bit: 0x81..0x9F become
    // 0x01..0x1F and 0xE0..0xFB become 0x60..0x7B.
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i lo1 = _mm_set1_epi8(0x00), hi1 = _mm_set1_epi8(0x20);
    const __m128i lo2 = _mm_set1_epi8(0x5F), hi2 = _mm_set1_epi8(0x7C);
    uint64_t mask = 0;
    for (int k = 0; k < 4; ++k) {
        __m128i x;
        std::memcpy(&x, p + 16 * k, sizeof x);
        x = _mm_xor_si128(x, flip);
        __m128i first = _mm_and_si128(_mm_cmpgt_epi8(x, lo1), _mm_cmpgt_epi8(hi1, x));
        __m128i second = _mm_and_si128(_mm_cmpgt_epi8(x, lo2), _mm_cmpgt_epi8(hi2, x));
        auto bits = static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(first, second))));
        mask |= bits << (16 * k);
    }
    return mask;
#else
    uint64_t mask = 0;
    for (int i = 0; i < 64; ++i) mask |= static_cast<uint64_t>(LeadBit(p[i])) << i;
    return mask;
#endif
}

int PopCount(uint64_t x) {
#if defined(__GNUC__)
    return __builtin_popcountll(x);
#else
    int n = 0;
    for (; x; x &= x - 1) ++n;
    return n;
#endif
}

}  // namespace

// A byte that is no lead byte ends a character (a single one or a pair's
// second), so a character starts after it; from there each lead byte of a
// run pairs with the next byte.  So byte i starts a pair exactly when it is
// a lead byte and byte i - 1 does not start one, and the characters are the
// bytes less the pairs (a pair started by the text's last byte has no
// second byte and is one character).  Nothing steps from character to
// character: 64 bytes at a time, the pair starts of a run of lead bytes are
// its bytes at an even distance from the run's first, found for all runs at
// once by the carry of an addition (runs that start at even bit positions,
// plus their first bits, clear themselves).
int CountChars(const char* s, int len) {
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    constexpr uint64_t kEven = 0x5555555555555555ull;
    int pairs = 0;
    uint64_t carry = 0;  // the previous byte starts a pair
    int i = 0;
    for (; len - i >= 64; i += 64) {
        uint64_t lead = LeadMask(p + i);
        uint64_t starts = lead & ~(lead << 1);
        // A run that begins at bit 0 right after a pair start begins with a
        // second byte: its pair starts are at odd positions.
        if (carry) starts &= ~uint64_t{1};
        uint64_t evenRuns = lead & ~(lead + (starts & kEven));
        uint64_t pairStarts = (evenRuns & kEven) | (lead & ~evenRuns & ~kEven);
        if (carry) pairStarts &= ~uint64_t{1};
        pairs += PopCount(pairStarts);
        carry = pairStarts >> 63;
    }
    unsigned odd = static_cast<unsigned>(carry);
    for (; i < len; ++i) {
        odd = (odd ^ 1u) & LeadBit(p[i]);
        pairs += static_cast<int>(odd);
    }
    return len - (pairs - static_cast<int>(odd));
}

}  // namespace CharClass
