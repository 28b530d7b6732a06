#include "vars/env_manager.h"

#include "base/exceptions.h"
#include "frame/constants.h"

using namespace area;

const char* const EnvManager::kDefaultName = "TovelkaSeries_EnvManager";
const char* const EnvManager::kRegistryKey = "Software\\Orun_Macro\\TovelkaSeries\\Env";

namespace {

// Blocks of a variable being added, given back unless the variable is linked.
class PendingBlocks {
public:
    explicit PendingBlocks(SharedHeap& heap) : heap_(heap) {}
    ~PendingBlocks() {
        for (int i = 0; i < count_; ++i) {
            try {
                heap_.Free(blocks_[i]);
            } catch (...) {
                // A damaged free list keeps the block; the area stays readable.
            }
        }
    }
    PendingBlocks(const PendingBlocks&) = delete;
    PendingBlocks& operator=(const PendingBlocks&) = delete;

    uint64_t Allocate(uint64_t bytes) {
        uint64_t block = heap_.Allocate(bytes);
        if (!block) throw NoMemoryError();
        blocks_[count_++] = block;
        return block;
    }
    void Keep() { count_ = 0; }

private:
    SharedHeap& heap_;
    uint64_t blocks_[3] = {};
    int count_ = 0;
};

}  // namespace

EnvManager::EnvManager(const StringBuffer& areaName, const StringBuffer& registryKey)
    : name_(areaName), registryKey_(registryKey), heap_(name_) {
    // Loading happens in the same hold of the mutex as the creation, so no
    // other process can add a variable to the area before the registry's.
    SharedHeap::Lock lock(heap_);
    if (heap_.Attach()) LoadRegistry();
}

EnvManager::~EnvManager() {
    try {
        SharedHeap::Lock lock(heap_);
        if (heap_.IsLastHolder()) SaveRegistry();
        heap_.Detach();
    } catch (...) {
        // The mutex cannot be had: the view is unmapped with the heap.
    }
}

EnvManager::Place EnvManager::Find(const StringBuffer& name) const {
    Place place;
    uint64_t prev = 0;
    uint64_t at = heap_.Head();
    for (uint64_t steps = 0; at != 0; ++steps) {
        if (steps > heap_.MaxBlocks()) throw SharedAreaError();
        heap_.CheckNode(at);
        if (heap_.TextEquals(heap_.Word(at + kNodeName), name)) {
            place.node = at;
            place.prev = prev;
            return place;
        }
        prev = at;
        at = heap_.Word(at + kNodeNext);
    }
    place.last = prev;
    return place;
}

bool EnvManager::OnList(uint64_t node) const {
    uint64_t at = heap_.Head();
    for (uint64_t steps = 0; at != 0; ++steps) {
        if (steps > heap_.MaxBlocks()) throw SharedAreaError();
        if (at == node) return true;
        heap_.CheckNode(at);
        at = heap_.Word(at + kNodeNext);
    }
    return false;
}

void EnvManager::Set(const StringBuffer& name, const StringBuffer& value) {
    if (name.IsEmpty()) return;
    SharedHeap::Lock lock(heap_);
    Place place = Find(name);
    if (place.node)
        Replace(place.node, value);
    else
        Insert(place.last, name, value);
    if (IsPersistent(name)) StoreInRegistry(name, value);
}

// The node is linked last, with one write, so a process dying half-way leaves
// at worst unreachable blocks, never a node with missing texts.
uint64_t EnvManager::Insert(uint64_t last, const StringBuffer& name, const StringBuffer& value) {
    if (last) heap_.CheckNode(last);
    PendingBlocks blocks(heap_);
    uint64_t nameBlock = blocks.Allocate(static_cast<uint64_t>(name.Length()) + 1);
    uint64_t valueBlock = blocks.Allocate(static_cast<uint64_t>(value.Length()) + 1);
    uint64_t node = blocks.Allocate(kNodeBytes);
    heap_.WriteText(nameBlock, name);
    heap_.WriteText(valueBlock, value);
    heap_.SetWord(node + kNodeNext, 0);
    heap_.SetWord(node + kNodeName, nameBlock);
    heap_.SetWord(node + kNodeValue, valueBlock);
    if (last)
        heap_.SetWord(last + kNodeNext, node);
    else
        heap_.SetHead(node);
    blocks.Keep();
    return node;
}

void EnvManager::Replace(uint64_t node, const StringBuffer& value) {
    uint64_t old = heap_.Word(node + kNodeValue);
    if (heap_.TextLength(old) == static_cast<uint64_t>(value.Length())) {
        heap_.WriteText(old, value);
        return;
    }
    uint64_t block = heap_.Allocate(static_cast<uint64_t>(value.Length()) + 1);
    if (!block) throw NoMemoryError();
    heap_.WriteText(block, value);
    heap_.SetWord(node + kNodeValue, block);
    heap_.Free(old);
}

StringBuffer EnvManager::Get(const StringBuffer& name) {
    if (name.IsEmpty()) return EmptyString;
    SharedHeap::Lock lock(heap_);
    Place place = Find(name);
    if (!place.node) return EmptyString;
    return heap_.Text(heap_.Word(place.node + kNodeValue));
}

bool EnvManager::Exists(const StringBuffer& name) {
    if (name.IsEmpty()) return false;
    SharedHeap::Lock lock(heap_);
    return Find(name).node != 0;
}

void EnvManager::Delete(const StringBuffer& name) {
    if (name.IsEmpty()) return;
    SharedHeap::Lock lock(heap_);
    Place place = Find(name);
    if (place.node) {
        uint64_t next = heap_.Word(place.node + kNodeNext);
        uint64_t nameBlock = heap_.Word(place.node + kNodeName);
        uint64_t valueBlock = heap_.Word(place.node + kNodeValue);
        heap_.TextLength(valueBlock);  // both texts checked before anything changes
        if (cursor_ == place.node) cursor_ = next;
        if (place.prev)
            heap_.SetWord(place.prev + kNodeNext, next);
        else
            heap_.SetHead(next);
        heap_.Free(nameBlock);
        heap_.Free(valueBlock);
        heap_.Free(place.node);
    }
    if (IsPersistent(name)) RemoveFromRegistry(name);
}

bool EnvManager::Restart() {
    SharedHeap::Lock lock(heap_);
    cursor_ = heap_.Head();
    return cursor_ != 0;
}

StringBuffer EnvManager::Next() {
    if (!cursor_) return EmptyString;
    uint64_t at = cursor_;
    cursor_ = 0;  // a failure below ends the enumeration
    SharedHeap::Lock lock(heap_);
    // Another process may have deleted the variable under the cursor; its
    // storage is only followed while it is still on the list.
    if (!OnList(at)) return EmptyString;
    StringBuffer name = heap_.Text(heap_.Word(at + kNodeName));
    cursor_ = heap_.Word(at + kNodeNext);
    return name;
}

std::vector<std::pair<StringBuffer, StringBuffer>> EnvManager::PersistentVariables() const {
    std::vector<std::pair<StringBuffer, StringBuffer>> vars;
    uint64_t at = heap_.Head();
    for (uint64_t steps = 0; at != 0; ++steps) {
        if (steps > heap_.MaxBlocks()) throw SharedAreaError();
        heap_.CheckNode(at);
        StringBuffer name = heap_.Text(heap_.Word(at + kNodeName));
        if (IsPersistent(name)) vars.emplace_back(name, heap_.Text(heap_.Word(at + kNodeValue)));
        at = heap_.Word(at + kNodeNext);
    }
    return vars;
}
