#pragma once
#include <windows.h>

#include <deque>
#include <new>

#include "base/monitor.h"
#include "base/string_buffer.h"
#include "base/unique_handle.h"

// The stored copy of an item must share nothing with the putter's object:
// text representations count their references without atomics, so a queued
// text that still shared the dialog thread's representation would be
// released on two threads at once.
inline StringBuffer DetachedCopy(const StringBuffer& text) { return StringBuffer(text.c_str(), text.Length()); }

// A queue of items handed from one thread to another, oldest first.  Get
// waits for an item with a time-out; the lock is never held while waiting.
template <class T>
class SharedBuffer : public Monitor {
public:
    SharedBuffer() : waiter_{UniqueHandle(CreateSemaphoreA(nullptr, 0, 1, nullptr)), 0, this} {
        if (!waiter_.semaphore) throw std::bad_alloc();
    }

    ~SharedBuffer() override { Clear(); }

    void Put(const T& item) {
        MonitorLock lock(*this);
        items_.push_back(DetachedCopy(item));
        if (waiter_.waiting > 0) ReleaseSemaphore(waiter_.semaphore.Get(), 1, nullptr);
    }

    // 1 with out = the oldest item (removed from the queue); 0 with out
    // unchanged when nothing came within ms.  Every wait lasts the full ms:
    // a thread woken while another took the item waits anew.
    int Get(T& out, DWORD ms) {
        MonitorLock lock(*this);
        while (items_.empty()) {
            ++waiter_.waiting;
            lock.Unlock();
            DWORD r = WaitForSingleObject(waiter_.semaphore.Get(), ms);
            lock.Relock();
            --waiter_.waiting;
            if (r != WAIT_OBJECT_0) return 0;
        }
        out = items_.front();
        items_.pop_front();
        return 1;
    }

    void Clear() {
        MonitorLock lock(*this);
        items_.clear();
    }

    int Count() {
        MonitorLock lock(*this);
        return static_cast<int>(items_.size());
    }

private:
    // The wake-up of Get: an unnamed semaphore (initial 0, maximum 1), released
    // by Put only while a thread is registered as waiting.
    struct Waiter {
        UniqueHandle semaphore;
        int waiting;
        SharedBuffer* owner;
    };

    std::deque<T> items_;
    Waiter waiter_;
};
