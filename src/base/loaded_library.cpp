/*
 * Loads libraries through one helper that silences the system's error boxes; the two public
 * functions differ only in the folders they let the loader search.
 */
#include "base/loaded_library.h"

#ifndef LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR
#define LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR 0x00000100
#endif
#ifndef LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
#define LOAD_LIBRARY_SEARCH_DEFAULT_DIRS 0x00001000
#endif
#ifndef LOAD_LIBRARY_SEARCH_SYSTEM32
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800
#endif

namespace {

UniqueModule LoadQuietly(const char* file, DWORD searchFlags) {
    // A file that is no image, or one for another machine, would otherwise
    // make the system ask the user.
    DWORD previous = 0;
    BOOL changed = SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous);
    UniqueModule module(LoadLibraryExA(file, nullptr, searchFlags));
    // Restores the mode only if it was changed; otherwise previous is still 0 and would wipe the
    // thread's own setting.
    if (changed) SetThreadErrorMode(previous, nullptr);
    return module;
}

}  // namespace

UniqueModule LoadForeignLibrary(const char* file, bool bareName) {
    // The loader accepts the DLL_LOAD_DIR flag only with a full path, so a bare name goes without
    // it.
    return LoadQuietly(file, bareName ? LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
                                      : LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

UniqueModule LoadSystemLibrary(const char* file) { return LoadQuietly(file, LOAD_LIBRARY_SEARCH_SYSTEM32); }
