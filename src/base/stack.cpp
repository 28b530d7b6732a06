/*
 * Keeps the pointers in a vector whose whole size is the capacity, with count_ marking the top;
 * Push and AsArray both grow it when full.
 */
#include "base/stack.h"

#include "base/string_buffer.h"

RawStack::~RawStack() = default;

RawStack::RawStack(int n) : items_(static_cast<size_t>(n <= 0 ? 8 : RoundUp8(n)), nullptr) { step_ = Capacity(); }

// The step stays the first capacity: n = 9 gives 16 slots, then 32, then 48.
void RawStack::Grow() { items_.resize(items_.size() + static_cast<size_t>(step_), nullptr); }

int RawStack::Push(void* item) {
    if (count_ == Capacity()) Grow();
    items_[count_++] = item;
    return count_;
}

void* RawStack::Pop() {
    if (count_ == 0) return nullptr;
    void* top = items_[--count_];
    items_[count_] = nullptr;
    return top;
}

void** RawStack::AsArray() {
    // The terminator always fits.
    if (count_ == Capacity()) Grow();
    items_[count_] = nullptr;
    return items_.data();
}
