#pragma once
#include <memory>

#include "base/cmd_line_parser.h"
#include "files/file_op_flags.h"
#include "files/file_op_options.h"
#include "files/seq_op_result.h"
#include "frame/owned_slot.h"

namespace files {

// Where the results list of the last file operation is kept (FILEOPRESULT
// reads it).
using ResultsSlot = OwnedSlot<SeqOpResult>;

// Runs op(results) with a new results list when flags ask for one: the list
// then replaces the last one in slot (also after a Cancel) and the answer is
// its success count; without one the answer is op's own (1 or 0).
template <class Op>
int WithResults(ResultsSlot& slot, unsigned flags, Op op) {
    if (!(flags & OPT_RESULTS)) return op(nullptr);
    auto results = std::make_unique<SeqOpResult>();
    op(results.get());
    const int successes = results->Successes();
    slot.Set(std::move(results));
    return successes;
}

// The frame of REMOVE, RMDIR and MKDIR: leading option tokens from set, then
// paths; body(tokens, firstPath, flags, results) does the work.  No path: 0.
template <class Body>
int RunPathOperation(ResultsSlot& slot, const StringBuffer& args, const OptionLetters& set, Body body) {
    RealCmdLineParser tokens(args);
    unsigned flags = 0;
    const int first = ReadOptionTokens(tokens, set, ForeignLetter::IsPath, flags);
    if (first >= tokens.Count()) return 0;
    return WithResults(slot, flags, [&](SeqOpResult* results) { return body(tokens, first, flags, results); });
}

}  // namespace files
