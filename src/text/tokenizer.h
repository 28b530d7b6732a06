#pragma once
#include <bitset>

#include "base/string_buffer.h"
#include "frame/owned_slot.h"

// Splits a text at delimiter characters, one token per call.  A single-byte
// delimiter matches single-byte characters only and a double-byte delimiter
// whole double-byte characters only, so a trail byte is never a delimiter.
class Tokenizer {
public:
    // skipEmpty: delimiters at the start of a token are passed over, so runs of
    // delimiters and leading delimiters give no empty tokens.
    Tokenizer(const StringBuffer& text, const StringBuffer& delimiters, bool skipEmpty = false);

    void SetDelimiters(const StringBuffer& delimiters);
    // The next token; "" once the end has been reached.  Without skipEmpty, a
    // trailing delimiter gives a last empty token.
    StringBuffer NextToken();
    bool Finished() const { return finished_; }
    // Bytes not yet consumed plus one (positive) while unfinished, else 0.
    int Remaining() const { return finished_ ? 0 : length_ - position_ + 1; }

private:
    bool IsDelimiter(const char* s, int at, int size) const;

    StringBuffer text_;
    int length_;
    StringBuffer delimiters_;
    std::bitset<256> single_;
    std::bitset<65536> pairs_;
    int position_ = 0;
    bool finished_ = false;
    bool skipEmpty_;
};

// GETTOKEN: a non-empty text starts a new tokenizer in the slot; "" continues
// the one there with the given delimiters.  Returns its next token, or "" when
// the slot is empty.
StringBuffer TakeToken(OwnedSlot<Tokenizer>& slot, const StringBuffer& text, const StringBuffer& delimiters);
// HASMORETOKENS: 0 when the slot is empty or its tokenizer finished.
int RemainingTokens(const OwnedSlot<Tokenizer>& slot);
