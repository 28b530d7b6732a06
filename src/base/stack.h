#pragma once
#include <vector>

// Stack of untyped pointers over a block whose capacity is a multiple of 8 and
// grows by the initial capacity.  It never owns its items.
class RawStack {
public:
    virtual ~RawStack() = 0;
    RawStack(const RawStack&) = delete;
    RawStack& operator=(const RawStack&) = delete;

    int Count() const { return count_; }
    int Capacity() const { return static_cast<int>(items_.size()); }

    // The items in push order followed by a null entry; valid until the next Push.
    void** AsArray();

protected:
    // Capacity roundup8(n); n <= 0 gives 8.
    explicit RawStack(int n);

    // Returns the new count.
    int Push(void* item);
    // The top item, or null when empty.
    void* Pop();
    void* At(int index) const { return index >= 0 && index < count_ ? items_[index] : nullptr; }

private:
    void Grow();

    std::vector<void*> items_;
    int step_;
    int count_ = 0;
};

template <class T>
class Stack : public RawStack {
public:
    explicit Stack(int n = 8) : RawStack(n) {}

    int Push(T* item) { return RawStack::Push(item); }
    T* Pop() { return static_cast<T*>(RawStack::Pop()); }
    // Item index in push order (0 is the bottom), or null outside the stack.
    T* At(int index) const { return static_cast<T*>(RawStack::At(index)); }
};
