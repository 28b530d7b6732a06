/*
 * Splits text at delimiter characters and keeps the place between calls. SetDelimiters turns the
 * delimiter set into two lookup tables, one for single bytes and one for byte pairs, and NextToken
 * walks the text by whole characters, asking IsDelimiter about each. TakeToken starts or continues
 * the tokenizer held in a slot.
 */
#include "text/tokenizer.h"

#include <memory>

#include "base/char_class.h"

Tokenizer::Tokenizer(const StringBuffer& text, const StringBuffer& delimiters, bool skipEmpty)
    : text_(text), length_(text.Length()), skipEmpty_(skipEmpty) {
    SetDelimiters(delimiters);
}

void Tokenizer::SetDelimiters(const StringBuffer& delimiters) {
    // Continuing calls usually pass the same set again: keep the tables (an
    // empty set and empty tables are also where a new tokenizer starts).
    if (delimiters_ == delimiters) return;
    delimiters_ = delimiters;
    single_.reset();
    pairs_.reset();
    const char* d = delimiters_.c_str();
    int len = delimiters_.Length();
    for (int i = 0; i < len;) {
        int n = CharClass::CharSize(d, len, i);
        auto lead = static_cast<unsigned char>(d[i]);
        // A pair is indexed as lead * 256 + trail, so 81 41 sets bit 0x8141. The unsigned casts
        // keep bytes from 0x80 up from becoming negative indexes.
        if (n == 2)
            pairs_.set(lead << 8 | static_cast<unsigned char>(d[i + 1]));
        else
            single_.set(lead);
        i += n;
    }
}

bool Tokenizer::IsDelimiter(const char* s, int at, int size) const {
    auto first = static_cast<unsigned char>(s[at]);
    if (size == 1) return single_.test(first);
    return pairs_.test(first << 8 | static_cast<unsigned char>(s[at + 1]));
}

StringBuffer Tokenizer::NextToken() {
    if (finished_) return StringBuffer();
    const char* s = text_.c_str();
    int start = position_;
    for (int i = start; i < length_;) {
        int n = CharClass::CharSize(s, length_, i);
        if (IsDelimiter(s, i, n)) {
            if (skipEmpty_ && i == start) {
                start = i + n;
            } else {
                // The position moves past the delimiter, so "a,,b" gives "a", "" and "b", or just
                // "a" and "b" with skipEmpty.
                position_ = i + n;
                return StringBuffer(s + start, i - start, 2);
            }
        }
        i += n;
    }
    // Only reaching the end finishes the scan: after "a" from "a," the position equals the length,
    // yet one empty token is still due.
    finished_ = true;
    position_ = length_;
    return StringBuffer(s + start, length_ - start, 2);
}

StringBuffer TakeToken(OwnedSlot<Tokenizer>& slot, const StringBuffer& text, const StringBuffer& delimiters) {
    if (!text.IsEmpty()) {
        slot.Set(std::make_unique<Tokenizer>(text, delimiters));
    } else if (slot) {
        // Only the delimiters change; the position is kept, so each call may split the rest
        // differently.
        slot->SetDelimiters(delimiters);
    } else {
        return StringBuffer();
    }
    return slot->NextToken();
}

int RemainingTokens(const OwnedSlot<Tokenizer>& slot) { return slot ? slot->Remaining() : 0; }
