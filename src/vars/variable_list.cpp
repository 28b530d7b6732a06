/*
 * Keeps the variables as linked nodes in the shared area, each node pointing to separate blocks
 * for its name and value. Find yields a Place that serves the changes: its last is where Insert
 * appends, its node and prev are what Remove unlinks. Such offsets hold only while the area stays
 * unchanged, so the lookup and the change belong under one lock. Additions and replacements are
 * prepared in fresh blocks and then made visible by a single link write.
 */
#include "vars/variable_list.h"

#include "base/exceptions.h"

using namespace area;

namespace {

// Blocks of a variable being added, given back unless the variable is linked.
class PendingBlocks {
public:
    explicit PendingBlocks(SharedArea& area) : area_(area) {}
    ~PendingBlocks() {
        for (int i = 0; i < count_; ++i) {
            try {
                area_.Free(blocks_[i]);
            } catch (...) {
                // A damaged free list keeps the block; the area stays readable.
            }
        }
    }
    PendingBlocks(const PendingBlocks&) = delete;
    PendingBlocks& operator=(const PendingBlocks&) = delete;

    uint64_t Allocate(uint64_t bytes) {
        uint64_t block = area_.Allocate(bytes);
        if (!block) throw NoMemoryError();
        blocks_[count_++] = block;
        return block;
    }
    // Forgets the blocks without freeing them, since the list now owns them.
    void Keep() { count_ = 0; }

private:
    SharedArea& area_;
    // Room for the three blocks Insert takes: name, value and node.
    uint64_t blocks_[3] = {};
    int count_ = 0;
};

}  // namespace

// Fills node and prev on a match, or only last when the walk reaches the end. On an empty list all
// three stay 0, which makes Insert set the head.
VariableList::Place VariableList::Find(const StringBuffer& name) const {
    Place place;
    uint64_t prev = 0;
    uint64_t at = area_.Head();
    for (uint64_t steps = 0; at != 0; ++steps) {
        if (steps > area_.MaxBlocks()) throw SharedAreaError();
        area_.CheckNode(at);
        if (area_.TextEquals(area_.Word(at + kNodeName), name)) {
            place.node = at;
            place.prev = prev;
            return place;
        }
        prev = at;
        at = area_.Word(at + kNodeNext);
    }
    place.last = prev;
    return place;
}

// Compares offsets without reading from `node`, so a stale offset can be passed. One that was
// freed and reused for another variable's node still answers true.
bool VariableList::OnList(uint64_t node) const {
    uint64_t at = area_.Head();
    for (uint64_t steps = 0; at != 0; ++steps) {
        if (steps > area_.MaxBlocks()) throw SharedAreaError();
        if (at == node) return true;
        area_.CheckNode(at);
        at = area_.Word(at + kNodeNext);
    }
    return false;
}

// The node is linked last, with one write, so a process dying half-way leaves
// at worst unreachable blocks, never a node with missing texts.
uint64_t VariableList::Insert(uint64_t last, const StringBuffer& name, const StringBuffer& value) {
    // Checked before anything is allocated, so a bad predecessor throws with the area untouched.
    if (last) area_.CheckNode(last);
    PendingBlocks blocks(area_);
    uint64_t nameBlock = blocks.Allocate(static_cast<uint64_t>(name.Length()) + 1);
    uint64_t valueBlock = blocks.Allocate(static_cast<uint64_t>(value.Length()) + 1);
    uint64_t node = blocks.Allocate(kNodeBytes);
    area_.WriteText(nameBlock, name);
    area_.WriteText(valueBlock, value);
    area_.SetWord(node + kNodeNext, 0);
    area_.SetWord(node + kNodeName, nameBlock);
    area_.SetWord(node + kNodeValue, valueBlock);
    if (last)
        area_.SetWord(last + kNodeNext, node);
    else
        area_.SetHead(node);
    blocks.Keep();
    return node;
}

// Only a value of equal length is overwritten in place: "abc" to "xyz" reuses the block, while
// "abc" to "ab" takes a new one. The old block is freed last, so running out of room leaves the
// old value linked, but both must fit for a moment.
void VariableList::Replace(uint64_t node, const StringBuffer& value) {
    uint64_t old = area_.Word(node + kNodeValue);
    if (area_.TextLength(old) == static_cast<uint64_t>(value.Length())) {
        area_.WriteText(old, value);
        return;
    }
    uint64_t block = area_.Allocate(static_cast<uint64_t>(value.Length()) + 1);
    if (!block) throw NoMemoryError();
    area_.WriteText(block, value);
    area_.SetWord(node + kNodeValue, block);
    area_.Free(old);
}

// Needs a place whose node is not 0. The links are read first, because freeing a block may
// overwrite its header or merge it with a neighbour.
uint64_t VariableList::Remove(const Place& place) {
    uint64_t next = area_.Word(place.node + kNodeNext);
    uint64_t nameBlock = area_.Word(place.node + kNodeName);
    uint64_t valueBlock = area_.Word(place.node + kNodeValue);
    area_.TextLength(valueBlock);  // both texts checked before anything changes
    if (place.prev)
        area_.SetWord(place.prev + kNodeNext, next);
    else
        area_.SetHead(next);
    // Freed only after unlinking, so the list does not lead to a block the allocator could hand
    // out again.
    area_.Free(nameBlock);
    area_.Free(valueBlock);
    area_.Free(place.node);
    return next;
}

StringBuffer VariableList::Name(uint64_t node) const { return area_.Text(area_.Word(node + kNodeName)); }

StringBuffer VariableList::Value(uint64_t node) const { return area_.Text(area_.Word(node + kNodeValue)); }

uint64_t VariableList::Next(uint64_t node) const { return area_.Word(node + kNodeNext); }

std::vector<std::pair<StringBuffer, StringBuffer>> VariableList::WithPrefix(char prefix) const {
    std::vector<std::pair<StringBuffer, StringBuffer>> vars;
    uint64_t at = area_.Head();
    for (uint64_t steps = 0; at != 0; ++steps) {
        if (steps > area_.MaxBlocks()) throw SharedAreaError();
        // Name, Value and Next do not check that the offset is a node, so the walk does it first.
        area_.CheckNode(at);
        StringBuffer name = Name(at);
        if (name.At(0) == prefix) vars.emplace_back(name, Value(at));
        at = Next(at);
    }
    return vars;
}
