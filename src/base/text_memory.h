#pragma once
#include <cstddef>

// Memory of string representations.  Under this platform a heap call costs
// more than a whole short string operation, and every page of a freshly
// allocated large block costs a fault on first touch; export calls make and
// drop such memory on every call.  So a few released representation objects
// and a few large byte blocks are kept and handed out again.  Safe to use from
// any thread; nothing is kept once the library is being unloaded.
namespace TextMemory {

// Memory for one representation object of the given size.
void* AcquireObject(size_t size);
void ReleaseObject(void* p, size_t size);

// A byte block of at least needed bytes; *size receives its real size.  The
// content is unspecified.
char* AcquireBlock(size_t needed, size_t* size);
void ReleaseBlock(char* p, size_t size);

}  // namespace TextMemory
