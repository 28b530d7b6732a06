#pragma once
#include <memory>

// An owning pointer whose deleter is bound when an object is stored, so that a
// holder can be declared with only a forward declaration of T.  Storing a new
// object destroys the previous one.
template <class T>
class OwnedSlot {
public:
    OwnedSlot() = default;
    OwnedSlot(const OwnedSlot&) = delete;
    OwnedSlot& operator=(const OwnedSlot&) = delete;

    template <class U>
    U* Set(std::unique_ptr<U> object) {
        U* raw = object.get();
        ptr_ = Holder(object.release(), [](T* p) { delete static_cast<U*>(p); });
        return raw;
    }
    void Reset() { ptr_.reset(); }
    T* Get() const { return ptr_.get(); }
    T* operator->() const { return ptr_.get(); }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

private:
    using Holder = std::unique_ptr<T, void (*)(T*)>;
    Holder ptr_{nullptr, [](T*) {}};
};
