/*
 * Wraps a critical section, which its owning thread may enter again, leaving once per entry.
 */
#include "base/monitor.h"

Monitor::Monitor() { InitializeCriticalSection(&section_); }

Monitor::~Monitor() { DeleteCriticalSection(&section_); }

int Monitor::Lock() {
    EnterCriticalSection(&section_);
    return 0;
}

void Monitor::Unlock() { LeaveCriticalSection(&section_); }
