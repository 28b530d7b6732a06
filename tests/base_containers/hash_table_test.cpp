// Hash tables: bucket counts, the ELF spreading of keys (bytes above 0x7F
// count as negative), exact keys, and hiding by binding null.
#include <gtest/gtest.h>

#include "base/hash_table.h"

// Checks the hash tables from bucket count and hash value up to binding and lookup. Bind hashes
// the key with ElfHash over the rounded bucket count and returns the chain it used; Lookup
// compares keys exactly and returns the value bound last. Nothing is erased: binding null over a
// key hides its older bindings.
TEST(HashTable, BucketCountIsRoundedUpToEight) {
    EXPECT_EQ((HashTable<int*, 11>().BucketCount()), 16);
    EXPECT_EQ((HashTable<int*, 31>().BucketCount()), 32);
    EXPECT_EQ((HashTable<int, 32>().BucketCount()), 32);
    EXPECT_EQ((HashTable<int, 61>().BucketCount()), 64);
    EXPECT_EQ((HashTable<int, 1>().BucketCount()), 8);
}

// Worked through for "ab": 97 * 16 + 98 = 1650, which leaves 18 over 32 buckets and 50 over 64.
// Changing the signedness of the bytes would move keys above 0x7F to other chains.
TEST(HashTable, ElfHashSpreadsKeysAsStoredTablesExpect) {
    struct Case {
        const char* key;
        unsigned buckets;
        unsigned chain;
    } cases[] = {
        {"a", 16, 1},     {"ab", 32, 18},       {"ab", 64, 50},
        {"root", 16, 4},  {"Root", 64, 36},     {"abcdefghij", 64, 42},  // long enough to fold the top bits
        {"表示", 32, 22},                        // 0x95 0x5C 0x8E 0xA6: signed bytes (6 if unsigned)
        {"表示", 64, 54}, {"\xFF\xFE", 64, 30},  // 46 if unsigned
        {"", 16, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ElfHash(c.key, c.buckets), c.chain) << c.key << " over " << c.buckets;
}

TEST(HashTable, BindReturnsTheChainAndLookupFindsTheValue) {
    HashTable<int, 61> ids;
    EXPECT_EQ(ids.Bind("ab", 7), 50);
    EXPECT_EQ(ids.Bind("表示", 9), 54);
    EXPECT_EQ(ids.Lookup("ab"), 7);
    EXPECT_EQ(ids.Lookup("表示"), 9);
    // A missing key gives 0, so an int table cannot tell it from a key bound to 0.
    EXPECT_EQ(ids.Lookup("abc"), 0);
}

TEST(HashTable, KeysDifferingInCaseAreDifferentKeysInOneChain) {
    int lower = 1, upper = 2;
    HashTable<int*, 11> t;
    // With 16 buckets the chain depends on the low four bits of the last byte alone; both keys end
    // in "t", 0x74, and land in chain 4.
    EXPECT_EQ(t.Bind("root", &lower), t.Bind("Root", &upper));  // same chain
    EXPECT_EQ(t.Lookup("root"), &lower);
    EXPECT_EQ(t.Lookup("Root"), &upper);
    EXPECT_EQ(t.Lookup("ROOT"), nullptr);
}

TEST(HashTable, EmptyKeyIsNeverBound) {
    int v = 0;
    HashTable<int*, 11> t;
    EXPECT_EQ(t.Bind("", &v), -1);
    EXPECT_EQ(t.Lookup(""), nullptr);
}

TEST(HashTable, NewestBindingWinsAndNullHidesOlderOnes) {
    int first = 1, second = 2;
    HashTable<int*, 11> t;
    t.Bind("name", &first);
    t.Bind("name", &second);
    EXPECT_EQ(t.Lookup("name"), &second);
    t.Bind("name", nullptr);
    EXPECT_EQ(t.Lookup("name"), nullptr);
    t.Bind("name", &first);
    EXPECT_EQ(t.Lookup("name"), &first);
}

TEST(HashTable, KeysAreCopiesOfTheCallersText) {
    int v = 5;
    HashTable<int*, 11> t;
    StringBuffer key("menu");
    t.Bind(key, &v);
    // The caller's buffer now reads "menu2"; the bound key must not follow it.
    key.Append("2");
    EXPECT_EQ(t.Lookup("menu"), &v);
    EXPECT_EQ(t.Lookup(key), nullptr);
}
