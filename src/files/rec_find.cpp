/*
 * Walks a directory tree without recursion, one result per MoveNext. Descend puts the current
 * level on a stack and Ascend takes it back, while directory_ and the current entry follow along.
 * The two subclasses differ in which level of a directory they open first and in what dirPhase_
 * tells them on return. With directories listed, a base holding a.txt and s\b.txt gives a.txt, s,
 * s\b.txt forward and s\b.txt, s, a.txt backward.
 */
#include "files/rec_find.h"

#include "base/path_name.h"
#include "files/path_text.h"

namespace {

const StringBuffer kAllEntries("*.*");
// Enough for the depth of nearly every real tree without growing.
constexpr size_t kInitialDepth = 86;

}  // namespace

// ---------------------------------------------------------------- RecFindData

RecFindData::RecFindData(const DirList* dirs, const StringBuffer& base, const StringBuffer& patterns,
                         const StringBuffer& keys, unsigned flags)
    : FindData(dirs, base),
      patterns_(patterns),
      keys_(keys),
      flags_(flags),
      baseLength_(base.Length() + (files::EndsWithSeparator(base) ? 0 : 1)) {
    suspended_.reserve(kInitialDepth);
}

// The base and its separator are cut off: for base C:\t, baseLength_ is 5 and C:\t\s\a.txt becomes
// s\a.txt.
void RecFindData::Current(StringBuffer& out) const { out = level_ ? EntryPath().Mid(baseLength_) : StringBuffer(); }

int RecFindData::OpenFileLevel() {
    dirPhase_ = false;
    return OpenLevel(patterns_, keys_, flags_ | FIND_FILES) > 0;
}

int RecFindData::OpenDirLevel() {
    dirPhase_ = true;
    // Without FIND_NO_DOTS the walk would enter "." again and again.
    return OpenLevel(kAllEntries, keys_, flags_ | FIND_DIRS | FIND_NO_DOTS) > 0;
}

void RecFindData::Descend() {
    suspended_.push_back(std::move(level_));
    // The path must be joined before SetEntry clears name_.
    directory_ = files::JoinPath(directory_, name_);
    SetEntry(StringBuffer());
}

int RecFindData::Ascend() {
    level_.reset();
    if (suspended_.empty()) return 0;
    level_ = std::move(suspended_.back());
    suspended_.pop_back();
    directory_ = level_->Directory();
    // The level was suspended while standing on the subdirectory now being left, so its current
    // record gives that name back.
    const WIN32_FIND_DATAA* left = level_->Current();
    SetEntry(left ? StringBuffer(left->cFileName) : StringBuffer());
    return 1;
}

// ---------------------------------------------------------------- RecFindForward

RecFindForward::RecFindForward(const DirList* dirs, const StringBuffer& base, const StringBuffer& patterns,
                               const StringBuffer& keys, unsigned flags)
    : RecFindData(dirs, base, patterns, keys, flags) {
    // Called here and not in the base constructor, where the override cannot be reached yet.
    OpenDirectory();
}

int RecFindForward::OpenDirectory() { return OpenFileLevel() || OpenDirLevel(); }

int RecFindForward::MoveNext() {
    for (;;) {
        if (!IsValid()) return 0;
        if (!AtDirLevel()) {
            if (NextEntry()) return 1;
            // The files are done: the subdirectories of the same directory follow.
            if (!OpenDirLevel() && !Ascend()) return 0;
            dirPhase_ = true;
            continue;
        }
        // True asks for the next subdirectory. False means that the previous call returned the
        // current one, which is now entered.
        if (dirPhase_) {
            dirPhase_ = false;
            if (!NextEntry()) {
                dirPhase_ = true;
                if (!Ascend()) return 0;
                continue;
            }
            if (flags_ & FIND_LIST_DIRS) return 1;  // the subdirectory before its contents
        }
        Descend();
        // In an empty directory OpenDirLevel was tried last and left dirPhase_ true, so after
        // Ascend the loop takes the parent's next subdirectory.
        if (!OpenDirectory() && !Ascend()) return 0;
    }
}

// ---------------------------------------------------------------- RecFindBackward

RecFindBackward::RecFindBackward(const DirList* dirs, const StringBuffer& base, const StringBuffer& patterns,
                                 const StringBuffer& keys, unsigned flags)
    : RecFindData(dirs, base, patterns, keys, flags | FIND_DESCENDING | FIND_CHILDREN_FIRST) {
    OpenDirectory();
}

int RecFindBackward::OpenDirectory() { return OpenDirLevel() || OpenFileLevel(); }

int RecFindBackward::MoveNext() {
    for (;;) {
        if (!IsValid()) return 0;
        if (!AtDirLevel()) {
            if (NextEntry()) return 1;
            if (!Ascend()) return 0;
            dirPhase_ = false;
            continue;
        }
        // Each way back up leaves dirPhase_ false, so the entry restored by Ascend is reported
        // once; setting it true lets the next call move on.
        if ((flags_ & FIND_LIST_DIRS) && !dirPhase_) {
            dirPhase_ = true;
            return 1;  // the subdirectory just left, after its contents
        }
        if (NextEntry()) {
            Descend();
            if (!OpenDirectory() && !Ascend()) return 0;
            continue;
        }
        // The subdirectories are done: the directory's own files follow.
        if (!OpenFileLevel() && !Ascend()) return 0;
        dirPhase_ = false;
    }
}
