#pragma once
#include "base/enumerator.h"
#include "base/link_list.h"
#include "base/string_buffer.h"

// The lines of one file operation, one per processed item, read back by
// FILEOPRESULT: the outcome digit ("0" success, "1" failure, "2" skipped or
// cancelled), "|" and the item's path, and for copy and move "|" and the target.
class SeqOpResult : public LinkList<StringBuffer, 1>, public Enumerator<StringBuffer> {
public:
    // Adds a line for an item whose step gave outcome (OP_* bits).
    void AddLine(const StringBuffer& path, const StringBuffer& target, unsigned outcome);
    int Successes() const { return successes_; }

    int IsValid() const override { return Count() > 0; }
    int MoveNext() override;
    void Current(StringBuffer& out) const override;

private:
    int successes_ = 0;
    int position_ = -1;
    StringBuffer* current_ = nullptr;
};

namespace files {

// The digit of a results line for an outcome.
char OutcomeDigit(unsigned outcome);

// Adds a line to list; does nothing without a list.
void AddResultLine(SeqOpResult* list, const StringBuffer& path, const StringBuffer& target, unsigned outcome);

}  // namespace files
