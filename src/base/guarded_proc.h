#pragma once
// The exception barrier of every procedure the system calls back: window and
// dialog procedures, hook procedures, timer procedures.  Nothing may unwind
// into the system's frames, so an exception becomes the procedure's "nothing
// done" answer (0, FALSE, null).
//
//     wc.lpfnWndProc = Guarded<&HiddenWindowProc>;
//     DialogBoxParamA(..., Guarded<&ChooserDialogProc>, ...);
#include <windows.h>

template <class Signature, Signature* Proc>
struct GuardedCall;

template <class R, class... Args, R (*Proc)(Args...)>
struct GuardedCall<R(Args...), Proc> {
    static R CALLBACK Call(Args... args) noexcept {
        try {
            return Proc(args...);
        } catch (...) {
            return R();
        }
    }
};

template <auto Proc>
constexpr auto Guarded = &GuardedCall<std::remove_pointer_t<decltype(Proc)>, Proc>::Call;
