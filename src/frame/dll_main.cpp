#include <windows.h>
#include <commctrl.h>

#include "frame/session_instance.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        try {
            if (!CreateSession(module)) return FALSE;
        } catch (...) {
            return FALSE;
        }
        InitCommonControls();
        return TRUE;
    case DLL_PROCESS_DETACH:
        try {
            return DestroySession() ? TRUE : FALSE;
        } catch (...) {
            return FALSE;
        }
    default:
        return TRUE;
    }
}
