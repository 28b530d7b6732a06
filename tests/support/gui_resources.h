#pragma once
// Counts of what a process holds, for tests that check nothing is left
// behind after repeated use.
#include <windows.h>

// The process's GDI objects.  GetGuiResources answers 0 under Wine, where the
// handle table the process's PEB points to is its own: then the table's used
// entries are counted.
DWORD GdiObjectCount();

// The windows of this process, top-level and child.
int WindowCount();

// The process's kernel handles.
DWORD KernelHandleCount();

// The process's committed private memory.  PrivateUsage answers 0 under
// Wine: then the committed private regions of the address space are added up.
SIZE_T PrivateBytes();

// All of the above at one moment, for tests that compare before and after.
struct ResourceUsage {
    DWORD gdi = 0;
    DWORD handles = 0;
    int windows = 0;
    SIZE_T privateBytes = 0;
};
ResourceUsage MeasureResources();
