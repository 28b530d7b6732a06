/*
 * Keeps item pointers in a std::list with one cursor that Rewind sets and Next advances. List
 * iterators survive insertions and the erasure of other nodes, so a removal has to move the cursor
 * only when it stands on the erased node.
 */
#include "base/link_list.h"

#include <algorithm>
#include <iterator>

PtrLinkList::~PtrLinkList() = default;

int PtrLinkList::Insert(void* item, int index) {
    if (!item || index > Count()) return -1;
    auto where = items_.end();
    if (index >= 0) where = std::next(items_.begin(), index);
    items_.insert(where, item);
    return Count();
}

int PtrLinkList::Unlink(void* item) {
    if (!item) return -1;
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return -1;
    // Keep a walk valid even when the node under the cursor goes.
    if (it == cursor_) ++cursor_;
    items_.erase(it);
    return Count();
}

int PtrLinkList::IndexOf(const void* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(std::distance(items_.begin(), it));
}

void* PtrLinkList::At(int index) const {
    // Emptiness is tested before the negative index, because back() on an empty list is undefined.
    if (items_.empty() || index >= Count()) return nullptr;
    if (index < 0) return items_.back();
    return *std::next(items_.begin(), index);
}

int PtrLinkList::Rewind(int skip) {
    cursor_ = items_.begin();
    if (skip <= 0) return Count();
    // Next stays at the end once there, so skipping 5 of 3 items is harmless and returns -2.
    for (int i = 0; i < skip; ++i) Next();
    return Count() - skip;
}

void* PtrLinkList::Next() {
    if (cursor_ == items_.end()) return nullptr;
    return *cursor_++;
}
