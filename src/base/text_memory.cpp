#include "base/text_memory.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace TextMemory {
namespace {

// Blocks from this size on come from the system as fresh pages.
constexpr size_t kLargeBlock = 64 * 1024;
// At most this many large blocks are kept, none above this size: enough for a
// text, a result made from it and the previous result, and never more than
// 96 MiB held.
constexpr int kLargeSlots = 3;
constexpr size_t kLargestKept = 32u << 20;
// Objects up to this size are all given this size, so that any kept one fits.
constexpr size_t kObjectBytes = 128;
constexpr int kObjectSlots = 16;

std::atomic<void*> g_objects[kObjectSlots];

// The thread that loaded the library, which makes the export calls, keeps
// objects of its own without atomic operations.  It is known by its thread
// environment block, which no other living thread shares.
constexpr int kOwnerSlots = 32;
void* g_owner = nullptr;

// The calling thread's environment block, as NtCurrentTeb gives it (x64
// keeps it at gs:0x30), read without a call.
inline void* CurrentThreadBlock() {
    void* teb;
    __asm__("movq %%gs:0x30, %0" : "=r"(teb));
    return teb;
}
void* g_ownerObjects[kOwnerSlots];
int g_ownerCount = 0;

struct Large {
    char* p;
    size_t size;
    unsigned long long released;  // when it was kept: the oldest goes first
};
SRWLOCK g_largeLock = SRWLOCK_INIT;
Large g_large[kLargeSlots];
unsigned long long g_releases = 0;

std::atomic<bool> g_closed{false};

// Frees everything kept when the library's static objects are destroyed;
// memory released after that goes straight back to the heap.
struct Closer {
    Closer() { g_owner = CurrentThreadBlock(); }
    ~Closer() {
        AcquireSRWLockExclusive(&g_largeLock);
        g_closed.store(true);
        g_owner = nullptr;
        for (auto& slot : g_objects) std::free(slot.exchange(nullptr));
        while (g_ownerCount > 0) std::free(g_ownerObjects[--g_ownerCount]);
        for (auto& b : g_large) {
            std::free(b.p);
            b = Large{nullptr, 0, 0};
        }
        ReleaseSRWLockExclusive(&g_largeLock);
    }
} g_closer;

}  // namespace

void* AcquireObject(size_t size) {
    if (size <= kObjectBytes) {
        if (CurrentThreadBlock() == g_owner && g_ownerCount > 0) return g_ownerObjects[--g_ownerCount];
        for (auto& slot : g_objects) {
            void* p = slot.load(std::memory_order_relaxed);
            if (p && slot.compare_exchange_strong(p, nullptr, std::memory_order_acquire)) return p;
        }
    }
    void* p = std::malloc(size <= kObjectBytes ? kObjectBytes : size);
    if (!p) throw std::bad_alloc();
    return p;
}

void ReleaseObject(void* p, size_t size) {
    if (!p) return;
    if (size <= kObjectBytes && !g_closed.load(std::memory_order_relaxed)) {
        if (CurrentThreadBlock() == g_owner && g_ownerCount < kOwnerSlots) {
            g_ownerObjects[g_ownerCount++] = p;
            return;
        }
        for (auto& slot : g_objects) {
            void* expected = nullptr;
            if (slot.load(std::memory_order_relaxed) == nullptr &&
                slot.compare_exchange_strong(expected, p, std::memory_order_release))
                return;
        }
    }
    std::free(p);
}

char* AcquireBlock(size_t needed, size_t* size) {
    if (needed >= kLargeBlock) {
        // The smallest kept block that fits and is not more than twice too big.
        AcquireSRWLockExclusive(&g_largeLock);
        Large* best = nullptr;
        for (auto& b : g_large)
            if (b.p && b.size >= needed && b.size / 2 <= needed && (!best || b.size < best->size)) best = &b;
        Large got = best ? *best : Large{nullptr, 0, 0};
        if (best) *best = Large{nullptr, 0, 0};
        ReleaseSRWLockExclusive(&g_largeLock);
        if (got.p) {
            *size = got.size;
            return got.p;
        }
    }
    auto* p = static_cast<char*>(std::malloc(needed));
    if (!p) throw std::bad_alloc();
    *size = needed;
    return p;
}

void ReleaseBlock(char* p, size_t size) {
    if (!p) return;
    if (size >= kLargeBlock && size <= kLargestKept) {
        // Keep it in a free slot, or in place of the block kept longest.
        AcquireSRWLockExclusive(&g_largeLock);
        Large* slot = &g_large[0];
        for (auto& b : g_large) {
            if (!b.p) {
                slot = &b;
                break;
            }
            if (b.released < slot->released) slot = &b;
        }
        if (!g_closed.load(std::memory_order_relaxed)) {
            char* dropped = slot->p;
            *slot = Large{p, size, ++g_releases};
            p = dropped;
        }
        ReleaseSRWLockExclusive(&g_largeLock);
    }
    std::free(p);
}

}  // namespace TextMemory
