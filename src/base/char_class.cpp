#include "base/char_class.h"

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
#define R(i) kBuilt.t[i], kBuilt.t[i + 1], kBuilt.t[i + 2], kBuilt.t[i + 3], kBuilt.t[i + 4], kBuilt.t[i + 5], kBuilt.t[i + 6], kBuilt.t[i + 7]
#define R64(i) R(i), R(i + 8), R(i + 16), R(i + 24), R(i + 32), R(i + 40), R(i + 48), R(i + 56)
    R64(0), R64(64), R64(128), R64(192)
#undef R64
#undef R
};

}  // namespace CharClass
