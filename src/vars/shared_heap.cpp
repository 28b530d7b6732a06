#include "vars/shared_heap.h"

#include <cstring>

#include "base/exceptions.h"

using namespace area;

SharedHeap::SharedHeap(const StringBuffer& name) : name_(name) {
    if (!IsValidObjectName(name_)) throw InvalidObjectNameException();
    StringBuffer mutexName(name_);
    mutexName.Append("_mutex");
    mutex_.Reset(CreateMutexA(nullptr, FALSE, mutexName.c_str()));
    if (!mutex_) throw InvalidObjectNameException();
}

SharedHeap::~SharedHeap() = default;

SharedHeap::Lock::Lock(SharedHeap& heap) : mutex_(heap.mutex_.Get()) {
    DWORD r = WaitForSingleObject(mutex_, INFINITE);
    // WAIT_ABANDONED hands the mutex over: its holder died, and every structure
    // read after this point is checked anyway.
    if (r != WAIT_OBJECT_0 && r != WAIT_ABANDONED) throw SharedAreaError();
}

SharedHeap::Lock::~Lock() { ReleaseMutex(mutex_); }

bool SharedHeap::Attach() {
    map_ = std::make_unique<FileMap>(name_, kSize);
    if (map_->Size() < kFirstFree + 2 * kUnit) {
        map_.reset();
        throw SharedAreaError();
    }
    SetImage(map_->View(), map_->Size());
    // The mapping's own history decides, not the mutex's: a mutex can outlive
    // the mapping for a moment while its last holder is closing it.  An area
    // whose creator died before writing the layout is still all zero.
    if (!map_->Existed() || LooksUnformatted()) {
        WriteEmptyLayout();
        return true;
    }
    SetWord(kAttachCount, Word(kAttachCount) + 1);
    return false;
}

bool SharedHeap::IsLastHolder() const { return static_cast<uint32_t>(Word(kAttachCount)) < 2; }

void SharedHeap::Detach() {
    if (!map_) return;
    uint64_t count = Word(kAttachCount);
    if (static_cast<uint32_t>(count) != 0) SetWord(kAttachCount, count - 1);
    SetImage(nullptr, 0);
    map_.reset();
}
