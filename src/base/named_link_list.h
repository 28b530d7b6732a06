#pragma once
#include "base/hash_table.h"
#include "base/link_list.h"
#include "base/string_buffer.h"

// A list whose items are also found by name.  T exposes its name through
// Name() (returning a StringBuffer or a reference to one); names are exact and
// case-sensitive, and an item's name must not change while it is in the list.
// Adding an item whose name is already present replaces the older item.
template <class T, int owning>
class NamedLinkList : public LinkList<T, owning> {
    using Base = LinkList<T, owning>;

public:
    NamedLinkList() = default;

    // -1 for a null item or an empty name, or when index > count once a
    // namesake has gone.  Returns the new count.
    int Add(T* item, int index = -1) override {
        if (!item) return -1;
        const StringBuffer name = item->Name();
        if (name.IsEmpty()) return -1;
        if (T* older = index_.Lookup(name)) {
            if (older == item) {
                // Re-adding a member moves it; it must not be deleted on the way.
                this->Unlink(item);
                index_.Bind(name, nullptr);
            } else {
                Remove(older);
            }
        }
        if (this->Insert(item, index) < 0) return -1;
        index_.Bind(name, item);
        return this->Count();
    }

    // -1 for null or a non-member (the index is then left alone); otherwise
    // hides the item's name, removes it and returns the new count.
    int Remove(T* item) override {
        if (!item || this->IndexOf(item) < 0) return -1;
        HideName(item);
        return Base::Remove(item);
    }

    // Goes through Remove so that the index never keeps a removed item.
    int RemoveAt(int index) override { return Remove(this->At(index)); }

    // The item bound to name, or null.
    T* FindByName(const StringBuffer& name) const { return index_.Lookup(name); }

private:
    void HideName(T* item) {
        const StringBuffer name = item->Name();
        if (index_.Lookup(name) == item) index_.Bind(name, nullptr);
    }

    HashTable<T*, 11> index_;
};
