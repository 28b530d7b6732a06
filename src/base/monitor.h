#pragma once
#include <windows.h>

// A lock over one critical section.  Lock and Unlock are virtual so that a
// derived structure can be guarded by the same calls.
class Monitor {
public:
    Monitor();
    virtual ~Monitor();
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

    virtual int Lock();
    virtual void Unlock();

private:
    CRITICAL_SECTION section_;
};

// Holds a Monitor's lock for one scope; Unlock/Relock let a holder wait
// without the lock.
class MonitorLock {
public:
    explicit MonitorLock(Monitor& monitor) : monitor_(monitor) { monitor_.Lock(); }
    ~MonitorLock() {
        if (held_) monitor_.Unlock();
    }
    MonitorLock(const MonitorLock&) = delete;
    MonitorLock& operator=(const MonitorLock&) = delete;

    void Unlock() {
        monitor_.Unlock();
        held_ = false;
    }
    void Relock() {
        monitor_.Lock();
        held_ = true;
    }

private:
    Monitor& monitor_;
    bool held_ = true;
};
