/*
 * Runs an operation over its path tokens in order, starting at first_. A token with wildcards in
 * its last component goes through ApplyMatches, which lists the matches and applies the step to
 * those that pass Filter; other tokens are resolved and checked by Accept. Failures are remembered
 * while the loop goes on, and only a Cancel ends it early.
 */
#include "files/sequential_op.h"

#include <vector>

#include "base/dir_list.h"
#include "files/file_op_flags.h"
#include "files/file_op_paths.h"
#include "files/path_text.h"
#include "files/seq_op_result.h"

bool SequentialOp::Filter(const WIN32_FIND_DATAA& match) const { return !files::IsDotEntry(match.cFileName); }

unsigned SequentialOp::Report(const StringBuffer& path, unsigned outcome) const {
    files::AddResultLine(results_, path, StringBuffer(), outcome);
    return outcome;
}

void SequentialOp::ReportUnfound(const StringBuffer& token) const {
    files::AddResultLine(results_, token, StringBuffer(), files::OP_FAILED);
}

int SequentialOp::Run() {
    int ok = 1;
    for (int i = first_; i < tokens_.Count(); ++i) {
        const StringBuffer& token = tokens_.At(i)->text;
        unsigned outcome = 0;
        if (files::HasWildcardInLast(token)) {
            outcome = ApplyMatches(token, ok);
        } else {
            PathName path;
            if (dirs_.ResolvePath(token, path, false) && Accept(path)) {
                outcome = Apply(path);
            } else {
                ReportUnfound(token);
                ok = 0;
            }
        }
        if (outcome & files::OP_CANCELLED) return 0;
        if (outcome) ok = 0;
    }
    return ok;
}

unsigned SequentialOp::ApplyMatches(const StringBuffer& token, int& ok) {
    PathName pattern;
    std::vector<files::FoundEntry> matches;
    // A listing error alone does not make the token unfound. If the parent folder exists, the
    // pattern simply matched nothing, which gives outcome 0 and leaves ok as it was.
    if (!dirs_.ResolvePath(token, pattern, false) ||
        (files::FindAll(pattern.c_str(), matches) &&
         !files::FileState::Of(files::ParentOf(pattern).c_str()).IsDirectory())) {
        ReportUnfound(token);
        ok = 0;
        return 0;
    }
    const StringBuffer folder = files::ParentOf(pattern);
    unsigned outcome = 0;
    for (const files::FoundEntry& match : matches) {
        if (!Filter(match.data)) continue;
        if (!match.Shown()) {
            // An entry a macro cannot be shown is not done: its line names the
            // token, as for a path that cannot be found.
            ReportUnfound(token);
            outcome |= files::OP_FAILED;
            continue;
        }
        // Points into matches, so it holds only while Apply runs and is cleared straight
        // afterwards.
        matchedName_ = &match.name;
        outcome |= Apply(PathName(files::JoinPath(folder, match.data.cFileName)));
        matchedName_ = nullptr;
        if (outcome & files::OP_CANCELLED) break;
    }
    return outcome;
}
