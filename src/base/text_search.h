#pragma once
#include <vector>

// Finds a byte pattern in CP932 text in linear time, accepting only matches
// that begin and end on character boundaries: a match never starts on a trail
// byte and never ends inside a double-byte character.
//
// The byte search is Knuth-Morris-Pratt; each byte match is then checked
// against the character boundaries, which are known from the start of the text
// without walking every character (see IsCharStart).
class TextSearch {
public:
    // text: len bytes; pattern: plen bytes, plen >= 1.  Both must outlive the
    // search.
    TextSearch(const char* text, int len, const char* pattern, int plen);
    TextSearch(const TextSearch&) = delete;
    TextSearch& operator=(const TextSearch&) = delete;

    // The next match, overlapping the previous one allowed, or -1.
    int Next();
    // Restarts the search at pos, which must be a character boundary.
    void RestartAt(int pos);

private:
    bool IsCharStart(int p);

    const unsigned char* s_;
    int n_;
    const unsigned char* p_;
    int m_;
    // Border table: in place for short patterns (no heap call), else on the heap.
    static constexpr int kShortPattern = 32;
    int shortFail_[kShortPattern];
    std::vector<int> longFail_;
    int* fail_;
    // A pattern that ends in a lead byte ends inside a character of the text,
    // except at the very end of the text where a lone lead byte is a character.
    bool endsOnBoundary_;
    int i_ = 0;      // next text byte to examine
    int k_ = 0;      // pattern bytes matched so far
    int known_ = 0;  // a character boundary not after any later question
};
