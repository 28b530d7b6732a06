#pragma once
// Loads TovelkaDLL.dll by name and calls its exports by name, as the editor does:
// every argument travels in a pointer-sized slot, texts as CP932 pointers.
#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

class TovelkaDll {
public:
    TovelkaDll();
    ~TovelkaDll();
    TovelkaDll(const TovelkaDll&) = delete;
    TovelkaDll& operator=(const TovelkaDll&) = delete;

    HMODULE Module() const { return module_; }
    void* Proc(const char* name) const;

    template <class... A>
    intptr_t Int(const char* name, A... args) const {
        using Fn = intptr_t (*)(decltype(Slot(args))...);
        return reinterpret_cast<Fn>(Proc(name))(Slot(args)...);
    }

    // Calls a string export and copies its result (null gives "<null>").
    template <class... A>
    std::string Str(const char* name, A... args) const {
        using Fn = const char* (*)(decltype(Slot(args))...);
        const char* r = reinterpret_cast<Fn>(Proc(name))(Slot(args)...);
        return r ? std::string(r) : std::string("<null>");
    }

    // Raw pointer result of a string export, for lifetime checks.
    template <class... A>
    const char* Ptr(const char* name, A... args) const {
        using Fn = const char* (*)(decltype(Slot(args))...);
        return reinterpret_cast<Fn>(Proc(name))(Slot(args)...);
    }

private:
    static intptr_t Slot(const char* text) { return reinterpret_cast<intptr_t>(text); }
    static intptr_t Slot(const std::string& text) { return reinterpret_cast<intptr_t>(text.c_str()); }
    static intptr_t Slot(std::nullptr_t) { return 0; }
    template <class T, class = std::enable_if_t<std::is_integral_v<T>>>
    static intptr_t Slot(T value) {
        return static_cast<intptr_t>(value);
    }
    static intptr_t Slot(HWND value) { return reinterpret_cast<intptr_t>(value); }

    HMODULE module_ = nullptr;
};

// Directory of the running test program (where the DLL and test data live).
std::string ProgramDirectory();
