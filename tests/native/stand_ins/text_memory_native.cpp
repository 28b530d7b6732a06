// Representation memory straight from the heap in the native build: nothing
// is kept for reuse, so that AddressSanitizer sees every use after release.
#include "base/text_memory.h"

#include <cstdlib>
#include <new>

namespace TextMemory {

void* AcquireObject(size_t size) {
    void* p = std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}

void ReleaseObject(void* p, size_t) { std::free(p); }

char* AcquireBlock(size_t needed, size_t* size) {
    char* p = static_cast<char*>(std::malloc(needed ? needed : 1));
    if (!p) throw std::bad_alloc();
    *size = needed;
    return p;
}

void ReleaseBlock(char* p, size_t) { std::free(p); }

}  // namespace TextMemory
