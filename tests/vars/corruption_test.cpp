// The area is input from other processes.  A damaged private area makes the
// store's operations fail; none of them may crash or write outside the area.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "vars/env_manager.h"
#include "vars_support.h"

namespace {

// Where the damage is, and so which operations must notice it:
// List  - the variable list: every walk fails before anything is written;
// Value - beta's value: every use of beta fails, other variables work;
// Name  - alpha's name text: enumeration fails and ends, lookups work;
// FreeList - allocation fails, the variables stay readable;
// Whole - everything is overwritten.
enum class Damage { List, Value, Name, FreeList, Whole };

// Each entry becomes one test. `what` is both the printed text and, stripped to letters and
// digits, the test's name.
struct Case {
    const char* what;
    Damage damage;
    // Receives the records walked before the damage, in list order: r[0] is alpha, r[1] beta, r[2]
    // gamma.
    std::function<void(AreaView&, const std::vector<VariableRecord>&)> apply;
};

// GoogleTest finds this by argument lookup and prints the text in failure messages instead of the
// bytes of the object.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// A node holds the next node at +0, its name's offset at +8 and its value's offset at +16. The
// word 8 bytes before a block's contents is its size in 16-byte units, header included.
uint64_t NameOffset(const AreaView& v, const VariableRecord& r) { return v.Word(r.node + 8); }

// Word 8 is the list head, word 16 the rover, and words 32 and 40 the base free block's link and
// size. Offsets must be multiples of 16, so a rover of 40 is off the grid. The head ~0 - 7 is 2^64
// - 8: adding 8 wraps to 0, so a bounds check that adds before comparing would accept it.
const Case kCases[] = {
    {"head below the blocks", Damage::List, [](AreaView& v, auto&) { v.SetWord(8, 8); }},
    {"head beyond the area", Damage::List, [](AreaView& v, auto&) { v.SetWord(8, v.Size()); }},
    {"head on the last word", Damage::List, [](AreaView& v, auto&) { v.SetWord(8, v.Size() - 8); }},
    {"head far beyond the area", Damage::List, [](AreaView& v, auto&) { v.SetWord(8, ~uint64_t(0) - 7); }},
    {"head off the unit grid", Damage::List, [](AreaView& v, auto& r) { v.SetWord(8, r[0].node + 8); }},
    {"list loops", Damage::List, [](AreaView& v, auto& r) { v.SetWord(r[2].node, r[0].node); }},
    {"node points at itself", Damage::List, [](AreaView& v, auto& r) { v.SetWord(r[0].node, r[0].node); }},
    {"name offset zero", Damage::List, [](AreaView& v, auto& r) { v.SetWord(r[1].node + 8, 0); }},
    {"name block of size zero", Damage::List, [](AreaView& v, auto& r) { v.SetWord(NameOffset(v, r[1]) - 8, 0); }},
    {"name block past the end", Damage::List,
     [](AreaView& v, auto& r) { v.SetWord(NameOffset(v, r[1]) - 8, uint64_t(1) << 40); }},
    {"name without its zero", Damage::Name,
     [](AreaView& v, auto& r) {
         uint64_t name = NameOffset(v, r[0]);
         // The size word counts the header unit, so a block of 2 units gets (2 - 1) * 16 = 16
         // bytes of 'x'. The fill stops at the block's end and leaves the next block's header
         // intact, so only the name is damaged.
         memset(v.Bytes() + name, 'x', (v.Word(name - 8) - 1) * 16);
     }},
    {"value offset beyond the area", Damage::Value,
     [](AreaView& v, auto& r) { v.SetWord(r[1].node + 16, v.Size() + 16); }},
    {"value offset into the header", Damage::Value, [](AreaView& v, auto& r) { v.SetWord(r[1].node + 16, 16); }},
    {"node block too small for a node", Damage::List, [](AreaView& v, auto& r) { v.SetWord(r[0].node - 8, 1); }},
    {"rover beyond the area", Damage::FreeList, [](AreaView& v, auto&) { v.SetWord(16, v.Size() * 2); }},
    {"rover off the grid", Damage::FreeList, [](AreaView& v, auto&) { v.SetWord(16, 40); }},
    {"free list loops past the rover", Damage::FreeList,
     [](AreaView& v, auto&) {
         uint64_t first = v.Word(32);
         // The search then starts at the base block, steps to `first` and stays there. It never
         // meets the rover again, so a search that ends only on returning to its start would not
         // end.
         v.SetWord(16, 32);
         v.SetWord(first, first);
         v.SetWord(first + 8, 1);  // too small for anything asked
     }},
    {"free block larger than the area", Damage::FreeList,
     [](AreaView& v, auto&) { v.SetWord(v.Word(32) + 8, uint64_t(1) << 40); }},
    {"free block of size zero", Damage::FreeList, [](AreaView& v, auto&) { v.SetWord(v.Word(32) + 8, 0); }},
    {"whole area overwritten", Damage::Whole, [](AreaView& v, auto&) { memset(v.Bytes(), 0xA5, v.Size()); }},
};

// Runs one operation; true when it threw (any failure is acceptable, a crash is not).
bool Fails(const std::function<void()>& op) {
    try {
        op();
        return false;
    } catch (...) {
        return true;
    }
}

}  // namespace

// The fixture only carries the parameter. Each test builds its own area, so damage from one case
// cannot reach another.
class CorruptArea : public testing::TestWithParam<Case> {};

// Builds an intact area through the store, damages it through a separate view, then checks what
// the kind of damage demands. The last block runs the operations again just to show that they
// return.
TEST_P(CorruptArea, OperationsFailWithoutHarm) {
    const Case& c = GetParam();
    PrivateStore store;
    EnvManager env{StringBuffer(store.Area()), StringBuffer(store.Key())};
    for (const char* n : {"alpha", "beta", "gamma"}) env.Set(StringBuffer(n), StringBuffer(std::string(n) + "!"));
    AreaView view(store.Area());
    AreaWalk walk = WalkArea(view);
    ASSERT_EQ(walk.problem, "");
    // Fatal, because the cases index r[0] to r[2] without checking.
    ASSERT_EQ(walk.vars.size(), 3u);
    c.apply(view, walk.vars);
    // Taken after the damage, so `unchanged` detects writes by the store and not the damage
    // itself.
    const std::vector<char> damaged = view.Snapshot();
    auto unchanged = [&] { return view.Snapshot() == damaged; };
    auto get = [&](const char* name) { return env.Get(StringBuffer(name)).str(); };
    auto set = [&](const char* name, const char* value) { env.Set(StringBuffer(name), StringBuffer(value)); };

    switch (c.damage) {
    case Damage::List:
        // A new name can be added only after the whole list has been searched for it, so this
        // meets the damage at whichever node it lies.
        EXPECT_TRUE(Fails([&] { set("delta", "new"); }));
        EXPECT_TRUE(unchanged()) << "the damaged area was written to";
        break;
    case Damage::Value:
        EXPECT_TRUE(Fails([&] { get("beta"); }));
        EXPECT_TRUE(Fails([&] { set("beta", "beta!"); }));
        // "beta!" above has the length of the current value and takes the in-place path; this one
        // needs a new block. Both must check the old offset first.
        EXPECT_TRUE(Fails([&] { set("beta", "another length"); }));
        EXPECT_TRUE(Fails([&] { env.Delete(StringBuffer("beta")); }));
        EXPECT_TRUE(unchanged()) << "the damaged area was written to";
        // gamma follows beta in the list, so this lookup also passes beta's node.
        EXPECT_EQ(get("gamma"), "gamma!");
        break;
    case Damage::Name:
        // Restarting must still succeed, since the links are intact; the bad name shows only when
        // Next reads it.
        ASSERT_TRUE(env.Restart());
        EXPECT_TRUE(Fails([&] { env.Next(); }));
        // A failed Next must also end the enumeration, or a caller looping on HasMore and ignoring
        // failures would never stop.
        EXPECT_FALSE(env.HasMore());
        EXPECT_EQ(get("gamma"), "gamma!");
        EXPECT_TRUE(unchanged());
        break;
    case Damage::FreeList:
        EXPECT_TRUE(Fails([&] { set("delta", "new"); }));
        // Lookups do not use the free list, so they must still work. The area is not compared
        // here, unlike in the cases above.
        EXPECT_EQ(get("gamma"), "gamma!");
        break;
    case Damage::Whole:
        EXPECT_TRUE(Fails([&] { set("delta", "new"); }));
        EXPECT_TRUE(Fails([&] { get("gamma"); }));
        break;
    }

    // Every operation once more, whatever it answers.
    Fails([&] { get("alpha"); });
    Fails([&] { env.Exists(StringBuffer("beta")); });
    Fails([&] { set("epsilon", "new"); });
    // Longer than "gamma!", so this tries to allocate a block and replace the old value.
    Fails([&] { set("gamma", "a longer gamma"); });
    Fails([&] { env.Delete(StringBuffer("alpha")); });
    Fails([&] {
        env.Restart();
        // The bound ends the loop even when a damaged list links back to itself; an intact one
        // holds far fewer than ten names here.
        for (int i = 0; i < 10 && env.HasMore(); ++i) env.Next();
    });
}

// GoogleTest accepts no spaces in test names and needs them unique, so two cases must differ in
// more than spacing: "list loops" becomes "listloops".
INSTANTIATE_TEST_SUITE_P(Cases, CorruptArea, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.what; *p; ++p)
        if (isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});
