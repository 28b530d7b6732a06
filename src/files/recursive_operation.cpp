/*
 * Walks a tree depth first and calls the virtual steps that a derived operation fills in. Run
 * makes a find record for the root, then Visit sends the item to ProcessFile, ProcessLink or
 * VisitDirectory, which calls Visit again for the entries below. The paths source_ and target_ and
 * the record entry_ are shared by all levels: a level extends them for a child and puts them back
 * afterwards, so a step sees its own item in them. Outcomes are OR-ed on the way up.
 */
#include "files/recursive_operation.h"

#include <vector>

#include "files/file_op_flags.h"
#include "files/file_op_paths.h"
#include "files/seq_op_result.h"

RecursiveOperation::RecursiveOperation(const StringBuffer& source, const std::wstring& target, unsigned flags,
                                       SeqOpResult* results, bool hasTarget)
    : flags_(flags), results_(results), source_(source.str()), target_(target), hasTarget_(hasTarget) {}

unsigned RecursiveOperation::Run() {
    const files::FileState state = files::FileState::Of(source_.c_str());
    if (!state.Exists()) {
        AddLine(files::OP_FAILED);
        return files::OP_FAILED;
    }
    // The root comes from no directory listing, so a record is built with just the attributes and
    // last write time; its name fields stay empty.
    entry_ = WIN32_FIND_DATAA{};
    entry_.dwFileAttributes = state.attributes;
    entry_.ftLastWriteTime = state.lastWrite;
    return Visit();
}

void RecursiveOperation::AddLine(unsigned outcome) const {
    if (!results_) return;
    files::AddResultLine(results_, Source(), hasTarget_ ? files::ShownOrEmpty(target_) : StringBuffer(), outcome);
}

unsigned RecursiveOperation::ListingFailed() {
    AddLine(files::OP_FAILED);
    return files::OP_FAILED;
}

unsigned RecursiveOperation::Visit() {
    const DWORD attributes = entry_.dwFileAttributes;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return ProcessFile();
    if (files::IsLinkedDirectory(attributes)) {
        if (!FollowsLinks()) return ProcessLink();
        // A link back to the directory it sits in, or above, would be walked
        // without end.
        if (files::IsSameOrInside(files::ParentOf(Source()), Source())) {
            AddLine(files::OP_FAILED);
            return files::OP_FAILED;
        }
    }
    return VisitDirectory();
}

unsigned RecursiveOperation::VisitDirectory() {
    unsigned outcome = EnterDirectory();
    // A non-zero result here skips the contents and LeaveDirectory too, so EnterDirectory must
    // write its own line when it refuses.
    if (outcome) return outcome;

    // The whole level is read before anything in it changes.
    std::vector<files::FoundEntry> entries;
    std::string pattern = source_;
    files::AppendComponent(pattern, "*.*");
    const DWORD error = files::FindAll(pattern.c_str(), entries);
    // ERROR_FILE_NOT_FOUND counts as an empty directory, not as a failure.
    if (error && error != ERROR_FILE_NOT_FOUND) outcome |= ListingFailed();

    const WIN32_FIND_DATAA self = entry_;
    const size_t sourceLength = source_.size();
    const size_t targetLength = target_.size();
    for (const files::FoundEntry& entry : entries) {
        if (files::IsDotEntry(entry.data.cFileName)) continue;
        if (!entry.Shown()) {
            // No name a macro could be shown: not done, reported on the line
            // of the directory that holds it.
            AddLine(files::OP_FAILED);
            outcome |= files::OP_FAILED;
            continue;
        }
        files::AppendComponent(source_, entry.data.cFileName);
        if (hasTarget_) {
            if (!target_.empty() && target_.back() != L'\\') target_ += L'\\';
            target_ += entry.name;
        }
        entry_ = entry.data;
        outcome |= Visit();
        source_.resize(sourceLength);
        target_.resize(targetLength);
        if (outcome & files::OP_CANCELLED) break;
    }
    entry_ = self;
    // Runs even after failures below, and only once entry_, source_ and target_ name this
    // directory again.
    if (!(outcome & files::OP_CANCELLED)) outcome |= LeaveDirectory();
    return outcome;
}
