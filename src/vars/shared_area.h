#pragma once
#include <cstdint>

#include "base/string_buffer.h"
#include "vars/area_layout.h"

// The shared area is input from other processes: a structure that does not
// hold together is reported with this instead of being followed.
struct SharedAreaError {};

// The bytes of the shared variable area and its first-fit allocator (a
// circular, address-ordered free list with a roving pointer, in 16-byte
// units).  Every offset or size read from the area is checked before use, so
// a damaged area gives SharedAreaError, never an access outside the image.
// Nothing here knows where the bytes come from: the mapping and its mutex
// are SharedHeap's.
class SharedArea {
public:
    SharedArea() = default;
    SharedArea(char* bytes, uint64_t size) : bytes_(bytes), size_(size) {}
    SharedArea(const SharedArea&) = delete;
    SharedArea& operator=(const SharedArea&) = delete;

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

    // All zero where the layout's words would be: a creator died before
    // writing it.
    bool LooksUnformatted() const;
    // An empty store with one holder.
    void WriteEmptyLayout();

protected:
    void SetImage(char* bytes, uint64_t size) {
        bytes_ = bytes;
        size_ = size;
    }

private:
    struct FreeBlock {
        uint64_t at;
        uint64_t next;
        uint64_t units;
    };
    FreeBlock ReadFreeBlock(uint64_t at) const;
    uint64_t CheckedBlockUnits(uint64_t header) const;
    const char* Bytes() const;

    char* bytes_ = nullptr;
    uint64_t size_ = 0;
};
