/*
 * Wraps a system handle so that exactly one object closes it. The template takes the handle type,
 * a functor that closes it and the value meaning "none"; destruction and move assignment both go
 * through reset, which skips that value.
 */
#pragma once
// Move-only owners of the system handles the shared-variable store holds.
#include <windows.h>

#include <utility>

template <class H, class Close, H Invalid>
class UniqueWinHandle {
public:
    UniqueWinHandle() = default;
    explicit UniqueWinHandle(H handle) : handle_(handle) {}
    ~UniqueWinHandle() { reset(); }
    UniqueWinHandle(const UniqueWinHandle&) = delete;
    UniqueWinHandle& operator=(const UniqueWinHandle&) = delete;
    // The source is left with Invalid, so its destructor closes nothing.
    UniqueWinHandle(UniqueWinHandle&& other) noexcept : handle_(std::exchange(other.handle_, Invalid)) {}
    UniqueWinHandle& operator=(UniqueWinHandle&& other) noexcept {
        // Without this test a self-move would close the handle it is meant to keep.
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, Invalid);
        }
        return *this;
    }

    H get() const { return handle_; }
    explicit operator bool() const { return handle_ != Invalid; }
    // Closes the held handle before storing the new one, so the argument must not be the handle
    // already held.
    void reset(H handle = Invalid) {
        if (handle_ != Invalid) Close()(handle_);
        handle_ = handle;
    }

private:
    H handle_ = Invalid;
};

struct CloseKernelHandle {
    void operator()(HANDLE h) const { CloseHandle(h); }
};
struct CloseRegKey {
    void operator()(HKEY k) const { RegCloseKey(k); }
};

// Mutexes, mappings, processes, events: null means none.
using UniqueHandle = UniqueWinHandle<HANDLE, CloseKernelHandle, nullptr>;
using UniqueRegKey = UniqueWinHandle<HKEY, CloseRegKey, nullptr>;
