#pragma once
// The other parties' libraries as tests meet them: the doubles built into
// bin/doubles, their own test entry points, and files that are no loadable
// 64-bit DLL.
#include <windows.h>

#include <string>

// Absolute path of a double in bin/doubles ("bregexp_double.dll").
std::string DoublePath(const std::string& file);

// Holds a double loaded for as long as the object lives, so that its
// counters outlive the library's own FreeLibrary, and calls its test entry
// points.
class DoubleModule {
public:
    explicit DoubleModule(const std::string& file);
    ~DoubleModule();
    DoubleModule(const DoubleModule&) = delete;
    DoubleModule& operator=(const DoubleModule&) = delete;

    template <class Fn>
    Fn Proc(const char* name) const {
        return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module_, name)));
    }

private:
    HMODULE module_;
};

// A well-formed DLL image for 32-bit x86, which a 64-bit process cannot load.
std::string Pe32DllImage();
