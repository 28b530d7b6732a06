// Variables whose names begin with "@" kept in the registry of the current
// user, tried on private keys: loading by the first holder, saving by the
// last, writing through at once, and names that must stay value names.
#include <gtest/gtest.h>

#include "vars/env_manager.h"
#include "vars_support.h"

namespace {

using Values = std::map<std::string, std::string>;

struct Store {
    const PrivateStore& s;
    std::unique_ptr<EnvManager> env;
    explicit Store(const PrivateStore& store)
        : s(store), env(std::make_unique<EnvManager>(StringBuffer(s.Area()), StringBuffer(s.Key()))) {}
    void Set(const std::string& n, const std::string& v) { env->Set(StringBuffer(n), StringBuffer(v)); }
    std::string Get(const std::string& n) { return env->Get(StringBuffer(n)).str(); }
    bool Exists(const std::string& n) { return env->Exists(StringBuffer(n)); }
};

void SetRegistryValue(const std::string& key, const std::string& name, DWORD type, const std::string& data) {
    HKEY k;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(k, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                             static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
    RegCloseKey(k);
}

DWORD SubkeyCount(const std::string& key) {
    HKEY k;
    DWORD count = 0;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return 0;
    RegQueryInfoKeyA(k, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(k);
    return count;
}

}  // namespace

TEST(Persistence, OnlyAtNamesOutliveTheLastHolder) {
    PrivateStore s;
    {
        Store a(s);
        a.Set("@p", "1");
        a.Set("q", "2");
        a.Set("@empty", "");
        a.Set("@日本", "値です");
        a.Set("r@", "3");
    }
    EXPECT_EQ(RegistryValues(s.Key()), (Values{{"@p", "1"}, {"@empty", ""}, {"@日本", "値です"}}));
    Store b(s);
    EXPECT_EQ(b.Get("@p"), "1");
    EXPECT_TRUE(b.Exists("@empty"));
    EXPECT_EQ(b.Get("@日本"), "値です");
    EXPECT_FALSE(b.Exists("q"));
    EXPECT_FALSE(b.Exists("r@"));
    EXPECT_EQ(WalkArea(s.Area()).problem, "");
}

// Written at once, so a holder that dies without detaching loses nothing.
TEST(Persistence, AtNamesAreWrittenThroughAtOnce) {
    PrivateStore s;
    Store a(s);
    Store other(s);  // a second holder: no save on the way
    a.Set("@now", "v1");
    a.Set("plain", "v");
    EXPECT_EQ(RegistryValues(s.Key()), (Values{{"@now", "v1"}}));
    a.Set("@now", "longer v2");
    EXPECT_EQ(RegistryValues(s.Key()), (Values{{"@now", "longer v2"}}));
    other.env->Delete(StringBuffer("@now"));
    EXPECT_EQ(RegistryValues(s.Key()), Values{});
    EXPECT_FALSE(a.Exists("@now"));
}

// Backslashes and dots in names stay inside one value name of the store's key.
TEST(Persistence, NamesCannotAddressOtherKeys) {
    PrivateStore s;
    const std::string names[] = {"@a\\b", "@..\\..\\escape", "@\\leading", "@trailing\\"};
    {
        Store a(s);
        for (const auto& n : names) a.Set(n, "v" + n);
        Values expected;
        for (const auto& n : names) expected[n] = "v" + n;
        EXPECT_EQ(RegistryValues(s.Key()), expected);
        EXPECT_EQ(SubkeyCount(s.Key()), 0u);
        EXPECT_FALSE(RegistryKeyExists(s.Key() + "\\@a"));
        EXPECT_FALSE(RegistryKeyExists("Software\\escape"));
        a.env->Delete(StringBuffer("@a\\b"));
        EXPECT_EQ(RegistryValues(s.Key()).count("@a\\b"), 0u);
    }
    Store b(s);
    EXPECT_EQ(b.Get("@..\\..\\escape"), "v@..\\..\\escape");
    EXPECT_FALSE(b.Exists("@a\\b"));
    EXPECT_EQ(SubkeyCount(s.Key()), 0u);
}

// Values put in the key by other means are loaded as bytes; names longer than
// the store's are passed over; the next save keeps only "@" variables.
TEST(Persistence, ForeignValuesAreLoadedAsText) {
    PrivateStore s;
    SetRegistryValue(s.Key(), "@dword", REG_DWORD, std::string("AB\0\0", 4));
    SetRegistryValue(s.Key(), "@binary", REG_BINARY, std::string("xy\0z", 4));
    SetRegistryValue(s.Key(), "@" + std::string(300, 'n'), REG_SZ, std::string("long\0", 5));
    SetRegistryValue(s.Key(), "plain", REG_SZ, std::string("p\0", 2));
    {
        Store a(s);
        EXPECT_EQ(a.Get("@dword"), "AB");
        EXPECT_EQ(a.Get("@binary"), "xy");
        EXPECT_EQ(a.Get("plain"), "p");
        EXPECT_FALSE(a.Exists("@" + std::string(300, 'n')));
    }
    EXPECT_EQ(RegistryValues(s.Key()), (Values{{"@dword", "AB"}, {"@binary", "xy"}}));
}

// A registry larger than the area: loading stops at the last whole variable
// and leaves no partial one behind.
TEST(Persistence, LoadingStopsCleanlyWhenTheAreaIsFull) {
    PrivateStore s;
    const std::string big(10000, 'b');
    for (int i = 0; i < 10; ++i) SetRegistryValue(s.Key(), "@v" + std::to_string(i), REG_SZ, big + '\0');
    HANDLE small = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64 * 1024, s.Area().c_str());
    ASSERT_NE(small, nullptr);
    {
        Store a(s);
        AreaWalk walk = WalkArea(s.Area());
        EXPECT_EQ(walk.problem, "");
        EXPECT_GT(walk.vars.size(), 3u);
        EXPECT_LT(walk.vars.size(), 10u);
        for (const auto& v : walk.vars) EXPECT_EQ(v.value, big) << v.name;
    }
    CloseHandle(small);
}
