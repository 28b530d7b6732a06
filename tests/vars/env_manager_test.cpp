// The store's operations on a private area: values, names, enumeration order
// and cursors, a full area.
#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "vars/env_manager.h"
#include "vars_support.h"

namespace {

// GoogleTest creates a new fixture for each test, so every test starts with its own area and key.
// The helpers only convert between std::string and StringBuffer.
class EnvManagerTest : public testing::Test {
protected:
    PrivateStore store;
    // Declared after `store`, whose names it is built from, and therefore destroyed before it.
    EnvManager env{StringBuffer(store.Area()), StringBuffer(store.Key())};

    void Set(const std::string& n, const std::string& v) { env.Set(StringBuffer(n), StringBuffer(v)); }
    std::string Get(const std::string& n) { return env.Get(StringBuffer(n)).str(); }
    bool Exists(const std::string& n) { return env.Exists(StringBuffer(n)); }
    void Delete(const std::string& n) { env.Delete(StringBuffer(n)); }

    std::vector<std::string> Enumerate(EnvManager& e) {
        std::vector<std::string> names;
        // Restart's result can be ignored: on an empty list HasMore is false at once and the
        // result is empty.
        for (e.Restart(); e.HasMore();) names.push_back(e.Next().str());
        return names;
    }
    std::vector<std::string> Enumerate() { return Enumerate(env); }

    // Reads the record from the area's layout instead of asking `env`, which does not reveal
    // offsets. The copy describes the area at this moment; a later Set can move the value.
    VariableRecord Record(const std::string& name) {
        AreaWalk walk = WalkArea(store.Area());
        EXPECT_EQ(walk.problem, "");
        for (const auto& r : walk.vars)
            if (r.name == name) return r;
        ADD_FAILURE() << name << " not in the area";
        // ADD_FAILURE does not stop the test, so the caller goes on with an empty record.
        return {};
    }
};

}  // namespace

TEST_F(EnvManagerTest, ValuesRoundTrip) {
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"a", "1"},
        {"empty", ""},
        {"日本語の名前", "表示する値"},
        {"Case", "upper"},
        {"case", "lower"},
        {"with space", " two  spaces "},
        {"@persistent", "kept"},
        {"back\\slash", "c:\\dir\\"},
    };
    // All are stored before any is read, so "case" overwriting "Case" would show.
    for (const auto& c : cases) Set(c.name, c.value);
    for (const auto& c : cases) {
        EXPECT_TRUE(Exists(c.name)) << c.name;
        EXPECT_EQ(Get(c.name), c.value) << c.name;
    }
    EXPECT_FALSE(Exists("CASE"));
    // Same answer as for the stored empty value; only Exists tells the two apart.
    EXPECT_EQ(Get("missing"), "");
    EXPECT_FALSE(Exists("missing"));
    EXPECT_EQ(WalkArea(store.Area()).problem, "");
}

TEST_F(EnvManagerTest, EmptyNameChangesNothing) {
    Set("", "x");
    Delete("");
    EXPECT_FALSE(Exists(""));
    EXPECT_EQ(Get(""), "");
    // False means that there is nothing to enumerate, so the Set above added no variable.
    EXPECT_FALSE(env.Restart());
    EXPECT_TRUE(WalkArea(store.Area()).vars.empty());
}

TEST_F(EnvManagerTest, SameLengthRewritesInPlaceOtherLengthsMove) {
    Set("a", "first");
    Set("b", "12345");
    Set("c", "x");
    uint64_t before = Record("b").valueOffset;
    Set("b", "abcde");
    EXPECT_EQ(Record("b").valueOffset, before);
    Set("b", "longer value");
    uint64_t moved = Record("b").valueOffset;
    EXPECT_NE(moved, before);
    // The length decides, not the room: 12 bytes and 1 byte both fit one 16-byte unit, yet the
    // value must move.
    Set("b", "s");
    EXPECT_NE(Record("b").valueOffset, moved);
    EXPECT_EQ(Get("b"), "s");
    // Changing a value's length must not move the variable to the end of the list.
    EXPECT_EQ(Enumerate(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(WalkArea(store.Area()).problem, "");  // nothing lost on the way
}

TEST_F(EnvManagerTest, EnumerationFollowsInsertionOrder) {
    EXPECT_FALSE(env.Restart());
    EXPECT_FALSE(env.HasMore());
    // Next on an exhausted or empty enumeration returns "" and does not throw.
    EXPECT_EQ(env.Next().str(), "");
    for (const char* n : {"one", "two", "three", "four"}) Set(n, n);
    EXPECT_EQ(Enumerate(), (std::vector<std::string>{"one", "two", "three", "four"}));
    Delete("two");
    Set("five", "5");
    Set("one", "changed length");
    EXPECT_EQ(Enumerate(), (std::vector<std::string>{"one", "three", "four", "five"}));
    EXPECT_FALSE(env.HasMore());
    EXPECT_EQ(env.Next().str(), "");
}

TEST_F(EnvManagerTest, DeletingTheVariableUnderTheCursorAdvancesIt) {
    for (const char* n : {"a", "b", "c"}) Set(n, "v");
    ASSERT_TRUE(env.Restart());
    EXPECT_EQ(env.Next().str(), "a");
    // The cursor names the variable to return next, so after "a" it stands on "b". Deleting
    // through the same manager moves it to "c".
    Delete("b");
    EXPECT_TRUE(env.HasMore());
    EXPECT_EQ(env.Next().str(), "c");
    EXPECT_FALSE(env.HasMore());
    // The cursor is already past the end here, and deleting the last variable must leave it there.
    Delete("c");
    EXPECT_FALSE(env.HasMore());
}

// Another holder (as another process would) deletes the variable under this
// cursor: the cursor is not followed into the freed storage.
TEST_F(EnvManagerTest, CursorStaleFromAnotherHolderIsNotFollowed) {
    // Shares the area but has its own cursor, so its deletions cannot move the one in `env`.
    EnvManager other{StringBuffer(store.Area()), StringBuffer(store.Key())};
    for (const char* n : {"a", "b", "c"}) Set(n, "v");
    ASSERT_TRUE(env.Restart());
    EXPECT_EQ(env.Next().str(), "a");
    other.Delete(StringBuffer("b"));
    // The cursor still points at b's freed node. The enumeration ends there, although "c" is still
    // in the list.
    EXPECT_EQ(env.Next().str(), "");
    EXPECT_FALSE(env.HasMore());

    // Freed storage taken by a new variable: whatever is returned is a live name.
    ASSERT_TRUE(env.Restart());
    EXPECT_EQ(env.Next().str(), "a");
    // The cursor stands on "c". "d" may or may not take the freed node, so both an end and a live
    // name are accepted below.
    other.Delete(StringBuffer("c"));
    other.Set(StringBuffer("d"), StringBuffer("v"));
    std::string next = env.Next().str();
    EXPECT_TRUE(next.empty() || Exists(next)) << next;
}

TEST_F(EnvManagerTest, FullAreaKeepsOldValuesAndReusesFreedSpace) {
    const std::string mib(1 << 20, 'm');
    int count = 0;
    try {
        // Only the exception ends the loop. `count` rises after a successful Set, so big0 to
        // big(count - 1) exist and big(count) is the one that failed.
        for (;; ++count) Set("big" + std::to_string(count), mib);
    } catch (const NoMemoryError&) {
    }
    ASSERT_GT(count, 10);
    EXPECT_FALSE(Exists("big" + std::to_string(count)));
    EXPECT_EQ(WalkArea(store.Area(), false).problem, "");  // the failed variable left nothing behind

    // The other length rules out rewriting in place. The old value must survive the failed
    // allocation, so it may not be released first.
    EXPECT_THROW(Set("big0", mib + mib), NoMemoryError);
    EXPECT_EQ(Get("big0"), mib);
    EXPECT_THROW(Set("new", mib), NoMemoryError);
    EXPECT_FALSE(Exists("new"));

    // Frees room for one value of this size, which "new" then takes; the same Set failed just
    // before.
    Delete("big3");
    Set("new", mib);
    EXPECT_EQ(Get("new"), mib);
    // Includes big3, which is already gone; deleting a missing variable does nothing.
    for (int i = 0; i < count; ++i) Delete("big" + std::to_string(i));
    Delete("new");
    AreaWalk walk = WalkArea(store.Area());
    EXPECT_EQ(walk.problem, "");
    EXPECT_EQ(walk.freeBlocks, 2u);  // all merged back: the base and one block
}
