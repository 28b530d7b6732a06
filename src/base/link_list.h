#pragma once
#include <list>

// Singly walked list of untyped item pointers with an internal cursor.  A null
// item is never stored.  The usual walk is Rewind(0) and then Next until null;
// during a walk the list may only lose the item Next just returned.
class PtrLinkList {
public:
    virtual ~PtrLinkList() = 0;
    PtrLinkList(const PtrLinkList&) = delete;
    PtrLinkList& operator=(const PtrLinkList&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }

protected:
    PtrLinkList() = default;

    // -1 for a null item or index > count; index < 0 appends.  Returns the new count.
    int Insert(void* item, int index);
    // Unlinks the first node holding item (the item itself is untouched).
    // -1 when item is null or absent.  Returns the new count.
    int Unlink(void* item);
    int IndexOf(const void* item) const;
    // Null when index >= count; a negative index gives the last item.
    void* At(int index) const;
    // Cursor to the head, then skip items; returns count - skip (count for skip <= 0).
    int Rewind(int skip);
    // The cursor's item, moving the cursor on; null at the end.
    void* Next();

    // Visits every item in order without disturbing the cursor.
    template <class F>
    void ForEachItem(F visit) const {
        for (void* item : items_) visit(item);
    }

private:
    std::list<void*> items_;
    std::list<void*>::iterator cursor_ = items_.end();
};

// Typed list.  With owning = 1 the list deletes its items when they are removed
// and when the list is destroyed; with owning = 0 it only unlinks them.  An item
// that Add refuses stays with the caller.
template <class T, int owning>
class LinkList : public PtrLinkList {
public:
    LinkList() = default;
    ~LinkList() override {
        if (owning) ForEachItem([](void* item) { delete static_cast<T*>(item); });
    }

    // index < 0 appends, 0 prepends, count appends; -1 for a null item or index > count.
    virtual int Add(T* item, int index = -1) { return Insert(item, index); }

    // Removes At(index) (a negative index means the last item); -1 when none.
    virtual int RemoveAt(int index) {
        T* item = At(index);
        if (!item) return -1;
        return Discard(item);
    }

    // -1 when item is not in the list; otherwise removes it and returns the new count.
    virtual int Remove(T* item) { return Discard(item); }

    virtual int IndexOf(const T* item) const { return PtrLinkList::IndexOf(item); }
    virtual T* At(int index) const { return static_cast<T*>(PtrLinkList::At(index)); }
    virtual int Rewind(int skip = 0) { return PtrLinkList::Rewind(skip); }
    virtual T* Next() { return static_cast<T*>(PtrLinkList::Next()); }

protected:
    // Unlinks item, then deletes it when the list owns it; -1 (and nothing
    // deleted) when it is not a member.
    int Discard(T* item) {
        int count = Unlink(item);
        if (count >= 0 && owning) delete item;
        return count;
    }
};
