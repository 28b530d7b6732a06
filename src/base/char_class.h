#pragma once
// Byte classes of code page 932 used by every double-byte-aware routine.

namespace CharClass {

enum : unsigned char {
    kLower = 0x01,
    kUpper = 0x02,
    kDigit = 0x04,
    kHexDigit = 0x08,
    kSpace = 0x10,
    kLead = 0x20,
    kTrail = 0x40,
    kPrintable = 0x80,
};

extern const unsigned char kTable[256];

inline unsigned char Of(char c) { return kTable[static_cast<unsigned char>(c)]; }
inline bool IsLead(char c) { return (Of(c) & kLead) != 0; }
inline bool IsTrail(char c) { return (Of(c) & kTrail) != 0; }
inline bool IsSpace(char c) { return (Of(c) & kSpace) != 0; }
inline bool IsDigit(char c) { return (Of(c) & kDigit) != 0; }
inline bool IsHexDigit(char c) { return (Of(c) & kHexDigit) != 0; }
inline bool IsAlpha(char c) { return (Of(c) & (kLower | kUpper)) != 0; }
inline bool IsLower(char c) { return (Of(c) & kLower) != 0; }
inline bool IsUpper(char c) { return (Of(c) & kUpper) != 0; }

// Length of the character starting at s[i] in a text of len bytes: 2 for a
// lead byte, 1 otherwise.  A lead byte as the last byte counts as a character
// of its own, so stepping never passes the end of the text.
inline int CharSize(const char* s, int len, int i) { return (IsLead(s[i]) && i + 1 < len) ? 2 : 1; }

// The number of characters in the len bytes of s, as stepping with CharSize
// from the start counts them, in one pass that never steps: see the .cpp.
int CountChars(const char* s, int len);

// True when a character starts at byte p of s (p below the text's length).
// from must be a character boundary not after p.  The run of lead-class bytes
// just before p (not reaching before from) decides: the byte before such a run
// ends a character and from there every lead byte pairs with the next byte, so
// p starts a character when the run has even length.  No walk from the start
// of the text is needed.
inline bool StartsCharAt(const char* s, int p, int from = 0) {
    int q = p;
    while (q > from && IsLead(s[q - 1])) --q;
    return ((p - q) & 1) == 0;
}

}  // namespace CharClass
