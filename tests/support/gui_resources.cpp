/*
 * Measures what the current process holds: GDI objects, kernel handles, windows and private
 * memory. Except for windows, each measure asks the regular API first and turns to a slower count
 * when the answer is 0: the GDI table reached through the PEB, the system's handle list, or a walk
 * over the address space. The native calls are looked up in ntdll at run time, and a failed lookup
 * or query ends as a count of 0. MeasureResources takes the four figures one after another.
 */
#include "support/gui_resources.h"

#include <psapi.h>
#include <winternl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// One entry of the GDI handle table (the same 24-byte shape on 64-bit
// Windows and Wine); a free entry has type 0.
struct GdiHandleEntry {
    uint64_t object;
    uint16_t processId;
    uint16_t count;
    uint16_t unique;
    uint8_t type;
    uint8_t flags;
    uint64_t user;
};
// CountTableEntries steps through the table as an array, so another size would misplace the type
// of each entry after the first: 8 + 2 + 2 + 2 + 1 + 1 + 8 = 24.
static_assert(sizeof(GdiHandleEntry) == 24, "table entry layout");

constexpr size_t kGdiTableOffset = 0xF8;  // PEB64::GdiSharedHandleTable
constexpr int kGdiTableEntries = 0x10000;

// A native function the import library does not offer; null when absent.
template <class F>
F NtdllFunction(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), name)));
}

char* ProcessPeb() {
    using Query = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
    auto query = NtdllFunction<Query>("NtQueryInformationProcess");
    PROCESS_BASIC_INFORMATION info = {};
    // A status of 0 means success; a missing function or another status gives null, which the
    // caller must test before adding an offset.
    if (!query || query(GetCurrentProcess(), ProcessBasicInformation, &info, sizeof info, nullptr) != 0) return nullptr;
    return reinterpret_cast<char*>(info.PebBaseAddress);
}

DWORD CountTableEntries() {
    char* peb = ProcessPeb();
    if (!peb) return 0;
    // The PEB field holds the table's address, not the table itself, hence the extra level of
    // pointer.
    auto* table = *reinterpret_cast<GdiHandleEntry**>(peb + kGdiTableOffset);
    if (!table) return 0;
    DWORD used = 0;
    // Entries are counted whatever their processId, so the result is right only where the table
    // belongs to this process alone.
    for (int i = 0; i < kGdiTableEntries; ++i)
        if (table[i].type) ++used;
    return used;
}

// The system's list of open handles, filtered to this process: Wine answers
// GetProcessHandleCount with 0 but keeps this list.
struct HandleEntry {
    ULONG processId;
    UCHAR objectType;
    UCHAR flags;
    USHORT handle;
    void* object;
    ACCESS_MASK access;
};
struct HandleList {
    ULONG count;
    // Stands for count entries laid out one after another; the single element just fixes where the
    // first one starts.
    HandleEntry entries[1];
};
constexpr int kSystemHandleInformation = 16;
constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);

DWORD CountSystemHandles() {
    using Query = LONG(WINAPI*)(int, void*, ULONG, ULONG*);
    auto query = NtdllFunction<Query>("NtQuerySystemInformation");
    if (!query) return 0;
    std::vector<char> buffer(1 << 16);
    LONG status;
    ULONG needed = 0;
    // The list can grow between two calls, so the buffer doubles until the list fits (64 KiB, 128
    // KiB, 256 KiB) instead of trusting the size reported in needed.
    while ((status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed)) ==
           kInfoLengthMismatch)
        buffer.resize(buffer.size() * 2);
    if (status != 0) return 0;
    const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
    DWORD mine = 0;
    for (ULONG i = 0; i < list->count; ++i)
        if (list->entries[i].processId == GetCurrentProcessId()) ++mine;
    return mine;
}

BOOL CALLBACK CountOne(HWND, LPARAM lParam) {
    ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

// A top-level window of this process and all its descendants (which
// EnumChildWindows already walks to every depth).
BOOL CALLBACK CountTree(HWND hwnd, LPARAM lParam) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    // TRUE passes over another process's window and goes on; FALSE would end the whole
    // enumeration.
    if (pid != GetCurrentProcessId()) return TRUE;
    CountOne(hwnd, lParam);
    EnumChildWindows(hwnd, CountOne, lParam);
    return TRUE;
}

}  // namespace

DWORD GdiObjectCount() {
    DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    return count ? count : CountTableEntries();
}

int WindowCount() {
    int windows = 0;
    EnumWindows(CountTree, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

DWORD KernelHandleCount() {
    DWORD handles = 0;
    GetProcessHandleCount(GetCurrentProcess(), &handles);
    return handles ? handles : CountSystemHandles();
}

SIZE_T PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (K32GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                sizeof counters) &&
        counters.PrivateUsage)
        return counters.PrivateUsage;
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION info;
    for (const char* at = nullptr; VirtualQuery(at, &info, sizeof info) == sizeof info;) {
        // Reserved pages, mapped files and loaded images are left out, which keeps the sum close
        // in meaning to PrivateUsage.
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
        const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
        // Stops the walk if the end of a region wraps round; otherwise it ends when VirtualQuery
        // fails past the last user address.
        if (next <= at) break;
        at = next;
    }
    return total;
}

ResourceUsage MeasureResources() {
    ResourceUsage u;
    u.gdi = GdiObjectCount();
    u.handles = KernelHandleCount();
    u.windows = WindowCount();
    u.privateBytes = PrivateBytes();
    return u;
}
