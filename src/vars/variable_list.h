#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "base/string_buffer.h"
#include "vars/shared_area.h"

// The variables of the shared area: a singly linked list of nodes {next,
// name, value} from the area's head.  Every walk is bounded by the number of
// blocks the area can hold, so a cycle written by another process ends in
// SharedAreaError instead of a hang.  Callers hold the area's lock.
class VariableList {
public:
    struct Place {
        uint64_t node = 0;  // the variable, 0 when absent
        uint64_t prev = 0;  // its predecessor, 0 when it is the head
        uint64_t last = 0;  // the last node when absent
    };

    explicit VariableList(SharedArea& area) : area_(area) {}

    Place Find(const StringBuffer& name) const;
    bool OnList(uint64_t node) const;
    // Links a new variable after `last` (as the head when 0); returns its
    // node.  Throws NoMemoryError when the area has no room; nothing changes.
    uint64_t Insert(uint64_t last, const StringBuffer& name, const StringBuffer& value);
    // Throws NoMemoryError when a longer value finds no room; nothing changes.
    void Replace(uint64_t node, const StringBuffer& value);
    // Unlinks the variable found at place and frees its blocks; returns the
    // node that followed it.
    uint64_t Remove(const Place& place);

    StringBuffer Name(uint64_t node) const;
    StringBuffer Value(uint64_t node) const;
    uint64_t Next(uint64_t node) const;
    // Every variable whose name begins with `prefix`, in list order.
    std::vector<std::pair<StringBuffer, StringBuffer>> WithPrefix(char prefix) const;

private:
    SharedArea& area_;
};
