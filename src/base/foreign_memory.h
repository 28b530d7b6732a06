#pragma once
// Reading what another party's library hands back: pointers, counts and texts
// are input.  Readability is asked of the memory manager (VirtualQuery), which
// neither touches the memory nor depends on exception handling.
#include <cstddef>
#include <optional>
#include <string>

// True when all of [p, p + bytes) is committed, readable memory.
bool IsReadableRange(const void* p, size_t bytes);

// Copies the zero-terminated text at p, reading at most max bytes and never
// past readable memory.  False (out empty) for a null or unreadable p, and
// for a text without a terminator inside that bound.
bool CopyForeignText(const void* p, size_t max, std::string& out);

// The length of the text at p found the same way, for callers that copy it
// themselves; nothing where CopyForeignText answers false.
std::optional<size_t> ForeignTextLength(const void* p, size_t max);

// The length of the bytes [p, p + length) up to a zero byte among them;
// nothing when the range is not readable.
std::optional<size_t> ForeignBytesLength(const void* p, size_t length);
