// The exports as the editor calls them, on the store every process shares.
// Names carry this process's id so that other tests' variables never clash,
// and enumeration runs while holding the store's mutex so nobody else can
// change the list meanwhile.
#include <gtest/gtest.h>

#include "support/tovelka_dll.h"
#include "vars_support.h"

namespace {

const char* const kArea = "TovelkaSeries_EnvManager";
const char* const kKey = "Software\\Orun_Macro\\TovelkaSeries\\Env";

class VarExports : public testing::Test {
protected:
    TovelkaDll dll;
    const std::string tag = "t" + UniqueSuffix() + "_";

    std::vector<std::string> Own(const std::vector<std::string>& names) {
        std::vector<std::string> own;
        for (const auto& n : names)
            if (n.find(tag) != std::string::npos) own.push_back(n);
        return own;
    }
    std::vector<std::string> EnumerateAll() {
        std::vector<std::string> names;
        if (dll.Int("ENUMVAR") != 1) return names;
        while (dll.Int("HASMOREVARS") == 1) names.push_back(dll.Str("NEXTVAR"));
        return names;
    }
};

}  // namespace

TEST_F(VarExports, EmptyAndNullNames) {
    EXPECT_EQ(dll.Int("SETVAR", "", "x"), 1);
    EXPECT_EQ(dll.Int("SETVAR", nullptr, "x"), 1);
    EXPECT_EQ(dll.Int("EXISTVAR", ""), 0);
    EXPECT_EQ(dll.Int("EXISTVAR", nullptr), 0);
    EXPECT_EQ(dll.Str("GETVAR", ""), "");
    EXPECT_EQ(dll.Str("GETVAR", nullptr), "");
    EXPECT_EQ(dll.Int("DELVAR", ""), 1);
}

TEST_F(VarExports, SetGetExistDelete) {
    const std::string a = tag + "a", empty = tag + "empty", jp = tag + "日本";
    EXPECT_EQ(dll.Int("SETVAR", a, "value"), 1);
    EXPECT_EQ(dll.Int("SETVAR", empty, nullptr), 1);
    EXPECT_EQ(dll.Int("SETVAR", jp, "ソースの値"), 1);
    EXPECT_EQ(dll.Str("GETVAR", a), "value");
    EXPECT_EQ(dll.Str("GETVAR", jp), "ソースの値");
    // "" for an empty value and for a missing variable; EXISTVAR tells them apart.
    EXPECT_EQ(dll.Str("GETVAR", empty), "");
    EXPECT_EQ(dll.Int("EXISTVAR", empty), 1);
    EXPECT_EQ(dll.Str("GETVAR", tag + "missing"), "");
    EXPECT_EQ(dll.Int("EXISTVAR", tag + "missing"), 0);
    EXPECT_EQ(dll.Int("EXISTVAR", tag + "A"), 0);  // names are case-sensitive
    for (const auto& n : {a, empty, jp}) {
        EXPECT_EQ(dll.Int("DELVAR", n), 1);
        EXPECT_EQ(dll.Int("EXISTVAR", n), 0);
    }
    EXPECT_EQ(dll.Int("DELVAR", a), 1);  // already gone
}

TEST_F(VarExports, EnumerationOrderAndEnd) {
    HeldAreaLock lock(kArea);
    const std::string a = tag + "a", b = tag + "b", c = tag + "c";
    for (const auto& n : {a, b, c}) dll.Int("SETVAR", n, "v");
    EXPECT_EQ(Own(EnumerateAll()), (std::vector<std::string>{a, b, c}));
    EXPECT_EQ(dll.Str("NEXTVAR"), "");
    EXPECT_EQ(dll.Int("HASMOREVARS"), 0);

    // DELVAR of the variable under the cursor moves the cursor on.
    ASSERT_EQ(dll.Int("ENUMVAR"), 1);
    while (dll.Int("HASMOREVARS") == 1 && dll.Str("NEXTVAR") != a) {
    }
    EXPECT_EQ(dll.Int("DELVAR", b), 1);
    EXPECT_EQ(dll.Str("NEXTVAR"), c);

    dll.Int("SETVAR", a, "a longer value");  // keeps its place
    EXPECT_EQ(Own(EnumerateAll()), (std::vector<std::string>{a, c}));
    dll.Int("DELVAR", a);
    dll.Int("DELVAR", c);
}

TEST_F(VarExports, AtVariablesReachTheRegistryAsValuesOfTheKey) {
    const std::string p = "@" + tag + "p", nested = "@" + tag + "x\\y";
    EXPECT_EQ(dll.Int("SETVAR", p, "保存"), 1);
    EXPECT_EQ(dll.Int("SETVAR", nested, "n"), 1);
    auto values = RegistryValues(kKey);
    EXPECT_EQ(values[p], "保存");
    EXPECT_EQ(values[nested], "n");
    EXPECT_FALSE(RegistryKeyExists(std::string(kKey) + "\\@" + tag + "x"));
    dll.Int("DELVAR", p);
    dll.Int("DELVAR", nested);
    values = RegistryValues(kKey);
    EXPECT_EQ(values.count(p), 0u);
    EXPECT_EQ(values.count(nested), 0u);
}

TEST_F(VarExports, OtherProcessesSeeValuesAtOnce) {
    const std::string mine = tag + "parent", theirs = tag + "child";
    ASSERT_EQ(dll.Int("SETVAR", mine, "from the parent"), 1);
    WorkerProcess reader({"dll-expect", mine, "from the parent"});
    EXPECT_EQ(reader.Wait(), 0);
    WorkerProcess writer({"dll-set", theirs, "from the child"});
    ASSERT_EQ(writer.Wait(), 0);
    // The child has ended; this process still holds the store.
    EXPECT_EQ(dll.Str("GETVAR", theirs), "from the child");
    dll.Int("DELVAR", mine);
    dll.Int("DELVAR", theirs);
}
