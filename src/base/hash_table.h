#pragma once
#include <cstdint>
#include <forward_list>
#include <type_traits>
#include <vector>

#include "base/string_buffer.h"

// Chain index of key among bucketCount chains (the ELF hash of the key's
// bytes, each taken as a signed char).
unsigned ElfHash(const StringBuffer& key, unsigned bucketCount);

// Chained hash table from text keys to untyped values.  There is no removal:
// binding a key to null hides its earlier entries, because lookups stop at the
// first match.  Keys are compared exactly (case-sensitive, byte by byte).
class RawHashTable {
public:
    virtual ~RawHashTable() = 0;
    RawHashTable(const RawHashTable&) = delete;
    RawHashTable& operator=(const RawHashTable&) = delete;

    int BucketCount() const { return static_cast<int>(chains_.size()); }

protected:
    // roundup8(n) chains; n below 1 counts as 1.
    explicit RawHashTable(int n);

    // The value of the newest entry of key; null for an empty or unknown key.
    void* Lookup(const StringBuffer& key) const;
    // Puts a new entry at the head of the key's chain; returns the chain index,
    // or -1 for an empty key.
    int Bind(const StringBuffer& key, void* value);

private:
    struct Entry {
        StringBuffer key;
        void* value;
    };
    std::vector<std::forward_list<Entry>> chains_;
};

// Typed values (pointers or integers, kept in the pointer field); N is the
// bucket count asked for.  A missing key reads as null or 0.
template <class T, int N>
class HashTable : public RawHashTable {
    static_assert(std::is_pointer_v<T> || std::is_integral_v<T>, "values live in a pointer field");

public:
    HashTable() : RawHashTable(N) {}

    T Lookup(const StringBuffer& key) const { return FromSlot(RawHashTable::Lookup(key)); }
    int Bind(const StringBuffer& key, T value) { return RawHashTable::Bind(key, ToSlot(value)); }

private:
    static void* ToSlot(T value) {
        if constexpr (std::is_pointer_v<T>)
            return const_cast<void*>(static_cast<const void*>(value));
        else
            return reinterpret_cast<void*>(static_cast<intptr_t>(value));
    }
    static T FromSlot(void* slot) {
        if constexpr (std::is_pointer_v<T>)
            return static_cast<T>(slot);
        else
            return static_cast<T>(reinterpret_cast<intptr_t>(slot));
    }
};
