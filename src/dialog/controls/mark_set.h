#pragma once
#include <cstdint>
#include <vector>

#include "base/string_buffer.h"

// The marked items of a check list or list view (check marks or selected
// rows), by 0-based list-order position.  Only positions 0 .. kLimit-1 can
// be marked; the words grow as needed and never shrink, so that Highest()
// remembers the widest the set has been.
class MarkSet {
public:
    static constexpr int kLimit = 1024;

    bool Test(int position) const;
    // Positions outside 0 .. kLimit-1 are ignored.
    void Set(int position, bool on = true);
    void Clear();
    // An item inserted at `position`: later marks move up by one, the new
    // position is clear; a mark pushed past the limit is dropped.
    void Insert(int position);
    // The item at `position` removed: later marks move down by one.
    void Remove(int position);

    // First marked position, -1 when none.
    int First() const;
    // Highest position the set has room for (32 * words - 1).
    int Highest() const { return static_cast<int>(words_.size()) * 32 - 1; }

    // 1-based numbers of the marked positions below limit, ascending, joined
    // by "," ("" when none).  The same text is a dialog file's States value.
    StringBuffer Numbers(int limit = kLimit) const;
    // Reads a States text: the set is cleared, the text split at commas and
    // blanks, and every number 1 .. kLimit marks position number-1.
    void ReadNumbers(const StringBuffer& text);

private:
    void Grow(int position);

    std::vector<uint32_t> words_ = std::vector<uint32_t>(8, 0);
};
