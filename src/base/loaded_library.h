#pragma once
// Other parties' libraries loaded at run time: how they are found, and their
// entry points declared once in a list from which the typed pointers and
// their one-time lookup are both made.
#include <windows.h>

#include "base/unique_handle.h"

// Loads a library without any system error box.  An absolute path is loaded
// as named (what it depends on is looked for beside it first); a bare name is
// looked for in the application's folder and the system folders only, never
// in the current directory or on PATH, where anybody could plant a file of
// that name.  Null when it cannot be loaded (missing, not a DLL, wrong machine).
UniqueModule LoadForeignLibrary(const char* file, bool bareName);

// Loads a library of the system from the system folder only (a file of that
// name in the current directory or beside the editor is never taken for
// it), without any system error box.  Null when it cannot be loaded.
UniqueModule LoadSystemLibrary(const char* file);

template <class Fn>
Fn EntryPointCast(FARPROC address) {
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(address));
}

// From a list X(name, type, required), declares a struct holding one typed
// pointer per entry point and Resolve(module), which looks each one up once
// and answers false when a required one is missing (optional ones stay null).
#define TOV_ENTRY_MEMBER(name, type, required) type name = nullptr;
#define TOV_ENTRY_LOOKUP(name, type, required)                  \
    name = EntryPointCast<type>(GetProcAddress(module, #name)); \
    if ((required) && name == nullptr) complete = false;
#define TOV_DECLARE_ENTRY_POINTS(Struct, LIST) \
    struct Struct {                            \
        LIST(TOV_ENTRY_MEMBER)                 \
        bool Resolve(HMODULE module) {         \
            bool complete = true;              \
            LIST(TOV_ENTRY_LOOKUP)             \
            return complete;                   \
        }                                      \
    };
