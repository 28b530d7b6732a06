#pragma once
#include "files/recursive_operation.h"

// Copies a directory tree: the target tree is created directory by directory
// (merged into directories that exist) and every file is copied.
class RecursiveCopyDir : public RecursiveOperation {
public:
    RecursiveCopyDir(const StringBuffer& source, const StringBuffer& target, unsigned flags, SeqOpResult* results)
        : RecursiveOperation(source, target, flags, results, true) {}

protected:
    unsigned EnterDirectory() override;
    unsigned ProcessFile() override;
    bool FollowsLinks() const override { return true; }
};

// Moves a directory tree where it cannot be renamed in one step: the target
// tree is created, every file moved, and each source directory removed once
// its contents are gone.
class RecursiveMoveDir : public RecursiveOperation {
public:
    RecursiveMoveDir(const StringBuffer& source, const StringBuffer& target, unsigned flags, SeqOpResult* results)
        : RecursiveOperation(source, target, flags, results, true) {}

protected:
    unsigned EnterDirectory() override;
    unsigned LeaveDirectory() override;
    unsigned ProcessFile() override;
    unsigned ProcessLink() override;
};
