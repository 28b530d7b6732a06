#pragma once
// The calling pattern shared by every export: text arguments become
// StringBuffers (null acts as ""), the operation runs inside a catch-all, an
// integer result is widened, a text result is shared into ReturnBuffer.
#include <windows.h>

#include <cstdint>
#include <utility>

#include "base/string_buffer.h"
#include "frame/constants.h"
#include "frame/session_instance.h"

#define TOV_EXPORT extern "C"

namespace frame {

inline StringBuffer Arg(const char* text) { return StringBuffer(text, -1, 2); }

// Integer arguments arrive in pointer-sized slots; only the low 32 bits count.
inline int IntArg(intptr_t value) { return static_cast<int>(value); }

// The failure answer of an export whose operation throws; most answer 0.
template <class F>
intptr_t IntExportOr(intptr_t failure, F&& operation) noexcept {
    try {
        return static_cast<intptr_t>(operation());
    } catch (...) {
        return failure;
    }
}

template <class F>
intptr_t IntExport(F&& operation) noexcept {
    return IntExportOr(0, std::forward<F>(operation));
}

template <class F>
const char* StrExport(F&& operation) noexcept {
    try {
        StringBuffer result = operation();
        ReturnBuffer = result;
        return ReturnBuffer.c_str();
    } catch (...) {
        return "";
    }
}

}  // namespace frame
