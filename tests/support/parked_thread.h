#pragma once
// A thread routine for tests that stop threads: it signals that it runs, then
// waits for ever.  Stop it only once it is parked, never while it may still
// be starting up under the loader lock.
#include <windows.h>

#include "base/unique_handle.h"

struct Parked {
    UniqueHandle ready{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    UniqueHandle never{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
};

inline DWORD WINAPI Park(void* p) {
    auto* parked = static_cast<Parked*>(p);
    SetEvent(parked->ready.Get());
    WaitForSingleObject(parked->never.Get(), INFINITE);
    return 3;
}
