#pragma once
#include <cstdint>
#include <memory>

#include "base/string_buffer.h"
#include "vars/area_layout.h"
#include "vars/file_map.h"
#include "base/unique_handle.h"

// The shared area is input from other processes: a structure that does not
// hold together is reported with this instead of being followed.
struct SharedAreaError {};

// The named shared area with its named mutex and its first-fit allocator
// (a circular, address-ordered free list with a roving pointer, in 16-byte
// units).  Every offset or size read from the area is checked before use, so
// a damaged area gives SharedAreaError, never an access outside the view.
//
// Everything but construction and Lock must be called while holding a Lock.
class SharedHeap {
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

    // Offset of a usable area of at least `bytes` bytes, or 0 when no free
    // block is large enough.
    uint64_t Allocate(uint64_t bytes);
    void Free(uint64_t offset);

    uint64_t Head() const { return Word(area::kHead); }
    void SetHead(uint64_t offset) { SetWord(area::kHead, offset); }

    // Checked access to the area.
    uint64_t Word(uint64_t offset) const;
    void SetWord(uint64_t offset, uint64_t value);
    // Usable bytes of the allocated block at offset (checked).
    uint64_t Capacity(uint64_t offset) const;
    // The node at offset: checks that its block holds the three words.
    void CheckNode(uint64_t offset) const;
    // Length of the zero-terminated text at offset; the zero must lie inside
    // the text's block.
    uint64_t TextLength(uint64_t offset) const;
    StringBuffer Text(uint64_t offset) const;
    bool TextEquals(uint64_t offset, const StringBuffer& text) const;
    // Copies text and its zero into the block at offset (checked).
    void WriteText(uint64_t offset, const StringBuffer& text);

    uint64_t Size() const;
    // Upper bound of list lengths in this area; a walk longer than this is a cycle.
    uint64_t MaxBlocks() const { return Size() / area::kUnit; }

private:
    struct FreeBlock {
        uint64_t at;
        uint64_t next;
        uint64_t units;
    };
    FreeBlock ReadFreeBlock(uint64_t at) const;
    uint64_t CheckedBlockUnits(uint64_t header) const;
    bool LooksUnformatted() const;
    void WriteEmptyLayout();
    const char* Bytes() const;

    StringBuffer name_;
    UniqueHandle mutex_;
    std::unique_ptr<FileMap> map_;
};
