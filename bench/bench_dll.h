#pragma once
// What the dialog benchmarks share: a clock, and the exports called as the
// editor calls them, every argument in a pointer-sized slot.
#include <windows.h>

#include <chrono>
#include <cstdint>

using Clock = std::chrono::steady_clock;

inline double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Dll {
    HMODULE module = LoadLibraryA("TovelkaDLL.dll");
    intptr_t Call(const char* name, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) const {
        auto f = reinterpret_cast<intptr_t (*)(intptr_t, intptr_t, intptr_t)>(
            reinterpret_cast<void*>(GetProcAddress(module, name)));
        return f ? f(a, b, c) : 0;
    }
    const char* Str(const char* name, intptr_t a = 0, intptr_t b = 0) const {
        auto f = reinterpret_cast<const char* (*)(intptr_t, intptr_t)>(
            reinterpret_cast<void*>(GetProcAddress(module, name)));
        return f ? f(a, b) : "";
    }
    static intptr_t Text(const char* s) { return reinterpret_cast<intptr_t>(s); }
};
