#pragma once
#include <functional>
#include <memory>

// An owning pointer whose deleter is bound when an object is stored, so that a
// holder can be declared with only a forward declaration of T.  Storing a new
// object destroys the previous one.
//
// An object that must end in a way of its own before its owner goes (a thread
// that owns windows) is stored with that way: Stop runs it.  The owner thus
// stops its parts in its own order without knowing what they are.
template <class T>
class OwnedSlot {
public:
    OwnedSlot() = default;
    OwnedSlot(const OwnedSlot&) = delete;
    OwnedSlot& operator=(const OwnedSlot&) = delete;

    template <class U>
    U* Set(std::unique_ptr<U> object) {
        return Set(std::move(object), nullptr);
    }
    // stop may empty the slot itself.
    template <class U>
    U* Set(std::unique_ptr<U> object, std::function<void()> stop) {
        U* raw = object.get();
        stop_ = nullptr;
        ptr_ = Holder(object.release(), [](T* p) { delete static_cast<U*>(p); });
        stop_ = std::move(stop);
        return raw;
    }
    void Reset() {
        stop_ = nullptr;
        ptr_.reset();
    }
    // Ends the object the way it was stored with, then empties the slot.
    void Stop() {
        std::function<void()> stop = std::move(stop_);
        stop_ = nullptr;
        if (stop && ptr_) stop();
        Reset();
    }
    T* Get() const { return ptr_.get(); }
    T* operator->() const { return ptr_.get(); }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

private:
    using Holder = std::unique_ptr<T, void (*)(T*)>;
    Holder ptr_{nullptr, [](T*) {}};
    std::function<void()> stop_;
};
