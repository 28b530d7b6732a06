#pragma once
// The layout of the shared variable area.  Other processes, possibly running
// another build of this library, read and write the same bytes: nothing here
// may change.
#include <cstdint>

namespace area {

constexpr uint64_t kSize = uint64_t(1) << 24;  // 16 MiB, zero-filled when created
constexpr uint64_t kUnit = 16;                 // allocation unit and block header size

// Header words.
constexpr uint64_t kAttachCount = 0;  // processes holding the store; low 32 bits count
constexpr uint64_t kHead = 8;         // first variable node, 0 for none
constexpr uint64_t kRover = 16;       // free-list rover
constexpr uint64_t kReserved = 24;    // zero

// Free-list base block (size 1 unit) and the first free block after it.
constexpr uint64_t kBase = 32;
constexpr uint64_t kFirstFree = 48;

// Block header: {next free block, size in units including the header}.
constexpr uint64_t kBlockNext = 0;
constexpr uint64_t kBlockUnits = 8;

// Variable node: {next node, name text, value text}, offsets of usable areas.
constexpr uint64_t kNodeNext = 0;
constexpr uint64_t kNodeName = 8;
constexpr uint64_t kNodeValue = 16;
constexpr uint64_t kNodeBytes = 24;

}  // namespace area
