/*
 * Keeps text keys with untyped values in chains chosen by a hash. New entries go to the front of
 * their chain, so a lookup meets the newest binding of a key first.
 */
#include "base/hash_table.h"

#include <cstdint>

unsigned ElfHash(const StringBuffer& key, unsigned bucketCount) {
    const char* s = key.c_str();
    const int len = key.Length();
    uint32_t h = 0;
    for (int i = 0; i < len; ++i) {
        // Bytes 0x80-0xFF count as negative, as the stored tables expect.
        h = (h << 4) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(s[i])));
        uint32_t g = h & 0xF0000000u;
        // Folds the top four bits into bits 4 to 7 and clears them, so the next shift loses
        // nothing: g = 0x10000000 flips 0x10.
        if (g) h = h ^ (g >> 24) ^ g;
    }
    return h % bucketCount;
}

RawHashTable::~RawHashTable() = default;

RawHashTable::RawHashTable(int n) : chains_(static_cast<size_t>(RoundUp8(n < 1 ? 1 : n))) {}

void* RawHashTable::Lookup(const StringBuffer& key) const {
    if (key.IsEmpty()) return nullptr;
    for (const Entry& e : chains_[ElfHash(key, static_cast<unsigned>(chains_.size()))]) {
        if (e.key == key) return e.value;
    }
    return nullptr;
}

int RawHashTable::Bind(const StringBuffer& key, void* value) {
    if (key.IsEmpty()) return -1;
    unsigned chain = ElfHash(key, static_cast<unsigned>(chains_.size()));
    chains_[chain].push_front(Entry{key, value});
    return static_cast<int>(chain);
}
