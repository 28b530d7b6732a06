#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "base/enumerator.h"
#include "base/path_name.h"
#include "base/string_buffer.h"
#include "files/enum_sorted_path.h"
#include "files/find_flags.h"

class DirList;

// One directory listing handed out one name per MoveNext.  The current entry
// is the directory being read plus the name last returned; its file details
// are looked up when first asked for.
class FindData : public Enumerator<StringBuffer> {
public:
    // directory is absolute (resolved); dirs resolves the entries' details.
    FindData(const DirList* dirs, const StringBuffer& directory);

    // There is a level and its directory exists.
    int IsValid() const override;
    int MoveNext() override;
    void Current(StringBuffer& out) const override;

    // Replaces the level by a new one for the directory being read, filled
    // when that directory exists; returns its entry count.  A refused key
    // string leaves no level.
    int OpenLevel(const StringBuffer& patterns, const StringBuffer& keys, unsigned flags);

    // Details of the current entry: attributes (all ones when it cannot be
    // found), size (0 then), last-write time (nothing then).
    DWORD EntryAttributes();
    uint64_t EntrySize();
    std::optional<FILETIME> EntryWriteTime();

protected:
    // Takes the level's next name as the current entry; 0 when the level is
    // exhausted (the current entry is then none).
    int NextEntry();
    // The full path of the current entry ("" when there is none).
    StringBuffer EntryPath() const;
    void SetEntry(const StringBuffer& name);
    bool HasLevel() const { return level_ != nullptr; }
    bool AtDirLevel() const { return level_ && (level_->Flags() & FIND_DIRS); }

    const DirList* dirs_;
    StringBuffer directory_;  // the directory being read
    StringBuffer name_;       // the current entry in it; empty when none
    StringBuffer result_;     // what Current returns
    std::unique_ptr<EnumSortedPath> level_;

private:
    const PathName* Details();

    PathName details_;
    bool detailsFilled_ = false;
    bool detailsFound_ = false;
};

// The files of one directory.
class FindFile : public FindData {
public:
    using FindData::FindData;
};

// The subdirectories of one directory.
class FindDir : public FindData {
public:
    using FindData::FindData;
};
