/*
 * Implements the checked access to the shared image and the allocator that divides it. A block
 * starts with a one-unit header holding a link and a unit count; Allocate hands out the offset one
 * unit past that header, and Free and Capacity step back by the same unit. Allocate and Free share
 * the rover word, which must name a block on the free list. No lock is taken here, so callers must
 * hold one across each sequence of calls.
 */
#include "vars/shared_area.h"

#include <cstring>

using namespace area;

namespace {

// Rounds up to whole units and adds one for the header: 16 bytes give 31 / 16 + 1 = 2 units, 17
// bytes give 32 / 16 + 1 = 3.
constexpr uint64_t UnitsFor(uint64_t bytes) { return (bytes + kUnit - 1) / kUnit + 1; }

}  // namespace

bool SharedArea::LooksUnformatted() const {
    return Word(kHead) == 0 && Word(kRover) == 0 && Word(kBase + kBlockNext) == 0 && Word(kBase + kBlockUnits) == 0;
}

// Builds a ring of two free blocks: the base block, which is a header only, and one block with all
// the remaining units. Each links to the other.
void SharedArea::WriteEmptyLayout() {
    SetWord(kAttachCount, 1);
    SetWord(kHead, 0);
    SetWord(kRover, kBase);
    SetWord(kReserved, 0);
    SetWord(kBase + kBlockNext, kFirstFree);
    SetWord(kBase + kBlockUnits, 1);
    SetWord(kFirstFree + kBlockNext, kBase);
    SetWord(kFirstFree + kBlockUnits, (Size() - kFirstFree) / kUnit);
}

uint64_t SharedArea::Size() const {
    if (!bytes_) throw SharedAreaError();
    return size_;
}

const char* SharedArea::Bytes() const {
    if (!bytes_) throw SharedAreaError();
    return bytes_;
}

uint64_t SharedArea::Word(uint64_t offset) const {
    if (offset % 8 != 0 || offset > Size() - 8) throw SharedAreaError();
    uint64_t value;
    std::memcpy(&value, Bytes() + offset, sizeof value);
    return value;
}

void SharedArea::SetWord(uint64_t offset, uint64_t value) {
    if (offset % 8 != 0 || offset > Size() - 8) throw SharedAreaError();
    std::memcpy(bytes_ + offset, &value, sizeof value);
}

// Size in units of the block whose header is at `header`: the header lies in
// the block area, on a unit boundary, and the block ends inside the area.
uint64_t SharedArea::CheckedBlockUnits(uint64_t header) const {
    uint64_t size = Size();
    if (header < kBase || header % kUnit != 0 || header > size - kUnit) throw SharedAreaError();
    uint64_t units = Word(header + kBlockUnits);
    // Dividing the remaining bytes, instead of multiplying units, keeps a huge stored count from
    // overflowing past the test.
    if (units == 0 || units > (size - header) / kUnit) throw SharedAreaError();
    return units;
}

SharedArea::FreeBlock SharedArea::ReadFreeBlock(uint64_t at) const {
    uint64_t units = CheckedBlockUnits(at);
    return FreeBlock{at, Word(at + kBlockNext), units};
}

uint64_t SharedArea::Capacity(uint64_t offset) const {
    // Rejects small offsets before kUnit is subtracted. A block of 3 units has (3 - 1) * 16 = 32
    // usable bytes.
    if (offset < kBase + kUnit) throw SharedAreaError();
    return (CheckedBlockUnits(offset - kUnit) - 1) * kUnit;
}

void SharedArea::CheckNode(uint64_t offset) const {
    if (Capacity(offset) < kNodeBytes) throw SharedAreaError();
}

uint64_t SharedArea::TextLength(uint64_t offset) const {
    uint64_t capacity = Capacity(offset);
    const void* zero = std::memchr(Bytes() + offset, 0, capacity);
    if (!zero) throw SharedAreaError();
    return static_cast<const char*>(zero) - (Bytes() + offset);
}

StringBuffer SharedArea::Text(uint64_t offset) const {
    uint64_t length = TextLength(offset);
    return StringBuffer(Bytes() + offset, static_cast<int>(length));
}

bool SharedArea::TextEquals(uint64_t offset, const StringBuffer& text) const {
    // The terminating zero is compared too, so "ab" does not match a stored "abc".
    uint64_t bytes = static_cast<uint64_t>(text.Length()) + 1;
    return bytes <= Capacity(offset) && std::memcmp(Bytes() + offset, text.c_str(), bytes) == 0;
}

void SharedArea::WriteText(uint64_t offset, const StringBuffer& text) {
    uint64_t bytes = static_cast<uint64_t>(text.Length()) + 1;
    if (bytes > Capacity(offset)) throw SharedAreaError();
    std::memcpy(bytes_ + offset, text.c_str(), bytes);
}

// Searches from the block after the rover and takes the first that fits. A larger block is cut at
// its tail: 40 bytes need 4 units, so a free block of 10 keeps its first 6 and the new header lies
// 96 bytes into it.
uint64_t SharedArea::Allocate(uint64_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes >= Size()) return 0;
    const uint64_t units = UnitsFor(bytes);
    const uint64_t rover = Word(kRover);
    FreeBlock prev = ReadFreeBlock(rover);
    for (uint64_t steps = 0; steps <= MaxBlocks(); ++steps) {
        FreeBlock p = ReadFreeBlock(prev.next);
        // The base block stays on the list whatever it has absorbed: it only
        // ever gives away its tail, so the list is never left empty.
        bool fits = p.at == kBase ? p.units > units : p.units >= units;
        if (fits) {
            uint64_t block = p.at;
            if (p.units == units) {
                SetWord(prev.at + kBlockNext, p.next);
            } else {
                // The free block shrinks before the tail gets its header, so stopping between the
                // two writes loses the tail but never leaves it both free and in use.
                SetWord(p.at + kBlockUnits, p.units - units);
                block = p.at + (p.units - units) * kUnit;
                SetWord(block + kBlockUnits, units);
            }
            SetWord(block + kBlockNext, 0);
            // An exact fit has just left the list, so the rover goes to its predecessor, which is
            // still on it.
            SetWord(kRover, prev.at);
            return block + kUnit;
        }
        // The rover's own block is tested last; reaching it without a fit means the whole ring was
        // tried.
        if (p.at == rover) return 0;
        prev = p;
    }
    throw SharedAreaError();  // a loop that never comes back to the rover
}

void SharedArea::Free(uint64_t offset) {
    if (offset < kBase + kUnit) throw SharedAreaError();
    const uint64_t bp = offset - kUnit;
    uint64_t units = CheckedBlockUnits(bp);

    // Find the free block after which bp belongs in address order.
    FreeBlock p = ReadFreeBlock(Word(kRover));
    for (uint64_t steps = 0;; ++steps) {
        if (steps > MaxBlocks()) throw SharedAreaError();
        if (bp > p.at && bp < p.next) break;
        if (p.at >= p.next && (bp > p.at || bp < p.next)) break;  // wraps from the highest to the lowest
        p = ReadFreeBlock(p.next);
    }
    // A block that overlaps a free neighbour is freed twice or was never handed out.
    if (bp == p.at || bp == p.next) throw SharedAreaError();
    if (bp > p.at && p.at + p.units * kUnit > bp) throw SharedAreaError();
    if (p.next > bp && bp + units * kUnit > p.next) throw SharedAreaError();

    // Merges with the upper neighbour first, then the lower. With p at 160 (2 units), bp at 192
    // (3) and after at 240 (4), both ends touch and p grows to 9 units.
    FreeBlock after = ReadFreeBlock(p.next);
    uint64_t next = p.next;
    if (bp + units * kUnit == after.at) {
        units += after.units;
        next = after.next;
    }
    if (p.at + p.units * kUnit == bp) {
        SetWord(p.at + kBlockUnits, p.units + units);
        SetWord(p.at + kBlockNext, next);
    } else {
        // The freed block's header is completed before p links to it, so the ring does not pass
        // through a half-written block.
        SetWord(bp + kBlockUnits, units);
        SetWord(bp + kBlockNext, next);
        SetWord(p.at + kBlockNext, bp);
    }
    // The old rover may have named the block just absorbed; p stays on the list in both branches.
    SetWord(kRover, p.at);
}
