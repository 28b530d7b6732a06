#pragma once
#include <cstdint>
#include <memory>

#include "base/string_buffer.h"
#include "base/unique_handle.h"
#include "vars/file_map.h"
#include "vars/shared_area.h"

// The named shared area: its mapping, its named mutex and the count of the
// processes holding it.  The checked walks over its bytes are SharedArea's.
//
// Everything but construction and Lock must be called while holding a Lock.
class SharedHeap : public SharedArea {
public:
    // Creates (or opens) the mutex "<name>_mutex".  Throws
    // InvalidObjectNameException for a bad name or when the mutex cannot be made.
    explicit SharedHeap(const StringBuffer& name);
    ~SharedHeap();
    SharedHeap(const SharedHeap&) = delete;
    SharedHeap& operator=(const SharedHeap&) = delete;

    // Holds the mutex for its lifetime.  A mutex left by a process that died
    // while holding it is taken over: the area stays usable for the others.
    class Lock {
    public:
        explicit Lock(SharedHeap& heap);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        HANDLE mutex_;
    };

    // Maps the area and counts this process as a holder.  Returns true when
    // this process is the first holder (the empty layout has been written).
    bool Attach();
    // True when no other process holds the area.
    bool IsLastHolder() const;
    // Stops holding the area and unmaps it.
    void Detach();
    bool Attached() const { return map_ != nullptr; }

private:
    StringBuffer name_;
    UniqueHandle mutex_;
    std::unique_ptr<FileMap> map_;
};
