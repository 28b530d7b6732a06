#include "base/loaded_library.h"

#ifndef LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR
#define LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR 0x00000100
#endif
#ifndef LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
#define LOAD_LIBRARY_SEARCH_DEFAULT_DIRS 0x00001000
#endif

UniqueModule LoadForeignLibrary(const char* file, bool bareName) {
    // A file that is no image, or one for another machine, would otherwise
    // make the system ask the user.
    DWORD previous = 0;
    BOOL changed = SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous);
    DWORD flags = bareName ? LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
                           : LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
    UniqueModule module(LoadLibraryExA(file, nullptr, flags));
    if (changed) SetThreadErrorMode(previous, nullptr);
    return module;
}
