/*
 * Stores one bit per position in 32-bit words and shifts the bits as items come and go. Test and
 * Set hold the range checks, so the shifting loops go through them. Positions count from 0, while
 * the text form counts from 1.
 */
#include "dialog/controls/mark_set.h"

#include <string>

#include "text/int_reading.h"

bool MarkSet::Test(int position) const {
    if (position < 0 || position > Highest()) return false;
    return (words_[position / 32] >> (position % 32)) & 1u;
}

void MarkSet::Grow(int position) {
    size_t need = static_cast<size_t>(position / 32) + 1;
    if (words_.size() < need) words_.resize(need, 0);
}

void MarkSet::Set(int position, bool on) {
    if (position < 0 || position >= kLimit) return;
    Grow(position);
    uint32_t bit = 1u << (position % 32);
    if (on)
        words_[position / 32] |= bit;
    else
        words_[position / 32] &= ~bit;
}

void MarkSet::Clear() {
    for (uint32_t& word : words_) word = 0;
}

void MarkSet::Insert(int position) {
    if (position < 0 || position >= kLimit) return;
    int top = Highest();
    // A mark on the last position needs room to move: one at 255 makes the set grow for 256, while
    // one at 1023 is lost.
    if (Test(top) && top + 1 < kLimit) Grow(top + 1);
    // Runs downwards, so each mark is read before it is overwritten.
    for (int p = Highest(); p > position; --p) Set(p, Test(p - 1));
    Set(position, false);
}

void MarkSet::Remove(int position) {
    if (position < 0 || position > Highest()) return;
    int top = Highest();
    for (int p = position; p < top; ++p) Set(p, Test(p + 1));
    // Nothing lies above the top position to move into it.
    Set(top, false);
}

int MarkSet::First() const {
    for (int p = 0; p <= Highest(); ++p)
        if (Test(p)) return p;
    return -1;
}

StringBuffer MarkSet::Numbers(int limit) const {
    std::string text;
    for (int p = 0; p <= Highest() && p < limit; ++p) {
        if (!Test(p)) continue;
        if (!text.empty()) text += ',';
        text += std::to_string(p + 1);
    }
    return StringBuffer(text.c_str());
}

void MarkSet::ReadNumbers(const StringBuffer& text) {
    Clear();
    const char* s = text.c_str();
    int length = text.Length();
    int i = 0;
    while (i < length) {
        while (i < length && (s[i] == ',' || s[i] == ' ' || s[i] == '\t')) ++i;
        int start = i;
        while (i < length && s[i] != ',' && s[i] != ' ' && s[i] != '\t') ++i;
        if (i == start) break;
        std::string piece(s + start, s + i);
        int number = ReadDecimalInt(piece.c_str());
        // Numbers outside the range, such as 0 or 1025, are skipped; a repeated one changes
        // nothing.
        if (number >= 1 && number <= kLimit) Set(number - 1);
    }
}
