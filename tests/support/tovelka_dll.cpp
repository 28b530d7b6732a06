/*
 * Ties the DLL's loading to an object's life and turns a failed load or a missing export into an
 * exception.
 */
#include "support/tovelka_dll.h"

TovelkaDll::TovelkaDll() {
    module_ = LoadLibraryA("TovelkaDLL.dll");
    if (!module_) throw std::runtime_error("TovelkaDLL.dll could not be loaded");
}

TovelkaDll::~TovelkaDll() {
    if (module_) FreeLibrary(module_);
}

void* TovelkaDll::Proc(const char* name) const {
    FARPROC p = GetProcAddress(module_, name);
    if (!p) throw std::runtime_error(std::string("missing export ") + name);
    return reinterpret_cast<void*>(p);
}

std::string ProgramDirectory() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path, n);
    // The last backslash goes too: "C:\t\run.exe" gives "C:\t".
    return s.substr(0, s.find_last_of('\\'));
}
