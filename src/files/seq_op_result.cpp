/*
 * Builds and reads back the result lines of an operation. AddLine turns outcome bits into a digit
 * and counts the successes, while MoveNext and Current step through the stored lines.
 */
#include "files/seq_op_result.h"

#include <memory>

#include "files/file_op_flags.h"

void SeqOpResult::AddLine(const StringBuffer& path, const StringBuffer& target, unsigned outcome) {
    const char digit = files::OutcomeDigit(outcome);
    auto line = std::make_unique<StringBuffer>(path.Length() + target.Length() + 4);
    line->AppendChar(digit).AppendChar('|').Append(path);
    if (!target.IsEmpty()) line->AppendChar('|').Append(target);
    // The list owns the line only once Add has succeeded; otherwise the unique_ptr frees it and no
    // success is counted.
    if (Add(line.get()) < 0) return;
    line.release();
    if (digit == '0') ++successes_;
}

int SeqOpResult::MoveNext() {
    if (position_ >= Count()) return 0;
    // The list's own cursor walks the lines, so reading them all stays linear.
    if (position_ < 0) Rewind(0);
    ++position_;
    current_ = position_ < Count() ? Next() : nullptr;
    return current_ != nullptr;
}

void SeqOpResult::Current(StringBuffer& out) const { out = current_ ? *current_ : StringBuffer(); }

namespace files {

char OutcomeDigit(unsigned outcome) {
    // A skip or Cancel outranks a failure: OP_FAILED | OP_SKIPPED gives '2'.
    if (outcome & (OP_CANCELLED | OP_SKIPPED)) return '2';
    return (outcome & OP_FAILED) ? '1' : '0';
}

void AddResultLine(SeqOpResult* list, const StringBuffer& path, const StringBuffer& target, unsigned outcome) {
    if (list) list->AddLine(path, target, outcome);
}

}  // namespace files
