#pragma once
#include <windows.h>

#include <cstring>

// The profile functions (GetPrivateProfileStringA and friends) take file
// names of fewer than MAX_PATH bytes.  A longer one names no file they can
// reach, and one they cannot widen makes them free a pointer they never
// allocated: such a name is never handed to them.
inline bool ProfileFunctionsTake(const char* file) { return file && std::strlen(file) < MAX_PATH; }
