#pragma once
#include <memory>
#include <vector>

#include "files/find_data.h"

// A listing of a whole directory tree.  Results are paths relative to the base
// directory; the base itself is never reported.  Each directory is read as two
// levels: its files (the caller's patterns) and its subdirectories (all of
// them).  The levels of the ancestors of the directory being read wait on a
// stack, so the depth is bounded only by memory.
class RecFindData : public FindData {
public:
    void Current(StringBuffer& out) const override;

protected:
    // flags: FIND_LIST_DIRS, FIND_DESCENDING, FIND_CHILDREN_FIRST.
    RecFindData(const DirList* dirs, const StringBuffer& base, const StringBuffer& patterns, const StringBuffer& keys,
                unsigned flags);

    // Opens the levels of the directory just entered; 1 when it holds anything.
    virtual int OpenDirectory() = 0;

    int OpenFileLevel();
    int OpenDirLevel();
    // Enters the subdirectory that is the current entry.
    void Descend();
    // Leaves the directory being read; its name becomes the current entry.  0
    // when it was the base: the listing has ended.
    int Ascend();

    StringBuffer patterns_;
    StringBuffer keys_;
    unsigned flags_;
    int baseLength_;
    // At a subdirectory level: whether its current entry has been dealt with.
    bool dirPhase_ = true;

private:
    std::vector<std::unique_ptr<EnumSortedPath>> suspended_;
};

// Each directory's files, then for each subdirectory the subdirectory itself
// and its listing.
class RecFindForward : public RecFindData {
public:
    RecFindForward(const DirList* dirs, const StringBuffer& base, const StringBuffer& patterns,
                   const StringBuffer& keys, unsigned flags);
    int MoveNext() override;

protected:
    int OpenDirectory() override;
};

// The forward listing in reverse: for each subdirectory (descending) its
// listing and then the subdirectory, then the directory's files.
class RecFindBackward : public RecFindData {
public:
    RecFindBackward(const DirList* dirs, const StringBuffer& base, const StringBuffer& patterns,
                    const StringBuffer& keys, unsigned flags);
    int MoveNext() override;

protected:
    int OpenDirectory() override;
};
