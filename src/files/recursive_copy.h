#pragma once
#include "files/recursive_operation.h"

// What copying and moving a tree share: the target tree is made folder by
// folder (merged into folders that exist, refused where a file is in the
// way), and every file is put there by TransferFile and gets a line.
class RecursiveTransferDir : public RecursiveOperation {
public:
    RecursiveTransferDir(const StringBuffer& source, const std::wstring& target, unsigned flags, SeqOpResult* results)
        : RecursiveOperation(source, target, flags, results, true) {}
    RecursiveTransferDir(const StringBuffer& source, const StringBuffer& target, unsigned flags, SeqOpResult* results)
        : RecursiveOperation(source, target.ToWide(), flags, results, true) {}

protected:
    unsigned EnterDirectory() override;
    unsigned ProcessFile() override;
    virtual unsigned TransferFile() = 0;
};

// Copies a directory tree.
class RecursiveCopyDir : public RecursiveTransferDir {
public:
    using RecursiveTransferDir::RecursiveTransferDir;

protected:
    unsigned TransferFile() override;
    bool FollowsLinks() const override { return true; }
};

// Moves a directory tree where it cannot be renamed in one step: every file
// is moved, and each source directory removed once its contents are gone.
class RecursiveMoveDir : public RecursiveTransferDir {
public:
    using RecursiveTransferDir::RecursiveTransferDir;

protected:
    unsigned TransferFile() override;
    unsigned LeaveDirectory() override;
    unsigned ProcessLink() override;
};
