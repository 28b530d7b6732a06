/*
 * Ties the session's life to the library's: process attach creates the session, process detach
 * destroys it, and other notifications just answer TRUE.
 */
#include <windows.h>
#include <commctrl.h>

#include "base/process_state.h"
#include "frame/session_instance.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        // No exception may leave DllMain; answering FALSE here makes the load fail.
        try {
            if (!CreateSession(module)) return FALSE;
        } catch (...) {
            return FALSE;
        }
        InitCommonControls();
        return TRUE;
    case DLL_PROCESS_DETACH:
        // A non-null reserved value means the process is exiting.
        SetProcessEnding(reserved != nullptr);
        try {
            return DestroySession() ? TRUE : FALSE;
        } catch (...) {
            return FALSE;
        }
    default: return TRUE;
    }
}
