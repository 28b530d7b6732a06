/*
 * Hands out one sorted directory listing name by name and describes the current entry on demand.
 * OpenLevel must have built a level before MoveNext returns anything. From then on each name goes
 * through SetEntry, which also drops the previous entry's details. The attribute, size and time
 * getters share one lookup, made at most once per entry by Details.
 */
#include "files/find_data.h"

#include "base/dir_list.h"
#include "base/exceptions.h"
#include "files/path_text.h"

FindData::FindData(const DirList* dirs, const StringBuffer& directory) : dirs_(dirs), directory_(directory) {}

int FindData::IsValid() const { return level_ && level_->DirectoryExists(); }

int FindData::MoveNext() { return IsValid() ? NextEntry() : 0; }

void FindData::Current(StringBuffer& out) const { out = result_; }

int FindData::OpenLevel(const StringBuffer& patterns, const StringBuffer& keys, unsigned flags) {
    // The old level is kept alive in this frame because the new one is built and filled with
    // reference to it. When the keys are refused, level_ is still null from this move.
    std::unique_ptr<EnumSortedPath> previous = std::move(level_);
    SetEntry(StringBuffer());
    try {
        level_ = std::make_unique<EnumSortedPath>(directory_, patterns, keys, flags, previous.get());
    } catch (const InvalidArgumentException&) {
        return 0;
    }
    if (!level_->DirectoryExists()) return 0;
    return previous ? level_->FillAfter(*previous) : level_->Fill();
}

int FindData::NextEntry() {
    const WIN32_FIND_DATAA* next = level_->Next();
    SetEntry(next ? StringBuffer(next->cFileName) : StringBuffer());
    return next != nullptr;
}

void FindData::SetEntry(const StringBuffer& name) {
    name_ = name;
    result_ = name;
    detailsFilled_ = false;
}

StringBuffer FindData::EntryPath() const {
    return name_.IsEmpty() ? StringBuffer() : files::JoinPath(directory_, name_);
}

const PathName* FindData::Details() {
    if (!detailsFilled_) {
        // Set before the lookup, so that a failed one is remembered too and not repeated until
        // SetEntry clears the flag.
        detailsFilled_ = true;
        // No entry returned yet, or none left: there is nothing to describe.
        detailsFound_ = !name_.IsEmpty() && dirs_ && dirs_->ResolvePath(EntryPath(), details_, true);
    }
    return detailsFound_ ? &details_ : nullptr;
}

DWORD FindData::EntryAttributes() {
    const PathName* d = Details();
    return d ? d->Attributes() : INVALID_FILE_ATTRIBUTES;
}

uint64_t FindData::EntrySize() {
    const PathName* d = Details();
    return d ? (static_cast<uint64_t>(d->FindData().nFileSizeHigh) << 32) | d->FindData().nFileSizeLow : 0;
}

std::optional<FILETIME> FindData::EntryWriteTime() {
    const PathName* d = Details();
    if (!d) return std::nullopt;
    return d->FindData().ftLastWriteTime;
}
