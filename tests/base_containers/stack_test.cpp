// Stacks, and the enumerator and comparator interfaces as their users call them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/comparator.h"
#include "base/enumerator.h"
#include "base/stack.h"
#include "base/string_buffer.h"

// Exercises the pointer stack, then the enumerator and comparator interfaces through small
// implementations. The stack stores addresses without owning the objects, so the values must
// outlive their use in it. An enumerator is advanced before each read, and a comparator's
// three-way result is adapted for std::sort.
TEST(Stack, CapacityStartsRoundedAndGrowsByTheFirstCapacity) {
    EXPECT_EQ(Stack<char>(0).Capacity(), 8);
    EXPECT_EQ(Stack<char>(-3).Capacity(), 8);
    EXPECT_EQ(Stack<char>(9).Capacity(), 16);
    Stack<int> s(9);
    std::vector<int> values(17);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(s.Push(&values[i]), i + 1);
    // The first capacity is 9 rounded up to 16, and the 17th push adds another 16.
    EXPECT_EQ(s.Capacity(), 32);
}

TEST(Stack, PopIsLastInFirstOutAndNullWhenEmpty) {
    int a = 1, b = 2;
    Stack<int> s;
    EXPECT_EQ(s.Pop(), nullptr);
    s.Push(&a);
    s.Push(&b);
    EXPECT_EQ(s.Pop(), &b);
    EXPECT_EQ(s.Pop(), &a);
    EXPECT_EQ(s.Pop(), nullptr);
    // Popping an empty stack must not push the count below zero.
    EXPECT_EQ(s.Count(), 0);
}

TEST(Stack, AsArrayHoldsPushOrderAndATerminator) {
    Stack<int> empty;
    // Even an empty stack gives an array, holding just the terminator.
    ASSERT_NE(empty.AsArray(), nullptr);
    EXPECT_EQ(empty.AsArray()[0], nullptr);

    std::vector<int> values(8);
    Stack<int> full(8);
    for (int& v : values) full.Push(&v);
    EXPECT_EQ(full.Capacity(), 8);
    void** items = full.AsArray();  // full: must grow to fit the terminator
    for (int i = 0; i < 8; ++i) EXPECT_EQ(items[i], &values[i]);
    EXPECT_EQ(items[8], nullptr);
    EXPECT_EQ(full.At(0), &values[0]);
    // An index equal to the count gives null.
    EXPECT_EQ(full.At(8), nullptr);
}

TEST(Stack, DestroyingAStackLeavesItsItemsAlone) {
    StringBuffer* text = new StringBuffer("kept");
    {
        Stack<StringBuffer> s;
        s.Push(text);
    }
    EXPECT_EQ(*text, "kept");
    delete text;
}

namespace {

class ListEnumerator : public Enumerator<StringBuffer> {
public:
    explicit ListEnumerator(std::vector<const char*> texts) : texts_(std::move(texts)) {}
    int IsValid() const override { return 1; }
    // The position starts at -1, so the first call moves to item 0. The cast keeps the comparison
    // signed; against an unsigned size a negative position would count as huge.
    int MoveNext() override { return ++pos_ < static_cast<int>(texts_.size()) ? 1 : 0; }
    // Valid only after MoveNext has returned 1, since the position is not checked here.
    void Current(StringBuffer& out) const override { out = StringBuffer(texts_[pos_]); }

private:
    std::vector<const char*> texts_;
    int pos_ = -1;
};

class ByLength : public Comparator<StringBuffer> {
public:
    // Negative, zero or positive as a is shorter than, as long as or longer than b.
    int Compare(const StringBuffer& a, const StringBuffer& b) const override { return a.Length() - b.Length(); }
};

}  // namespace

TEST(Enumerator, NextValueFallsBackWhenMissingOrExhausted) {
    const StringBuffer none("");
    EXPECT_EQ(NextValueOr<StringBuffer>(nullptr, none), "");
    ListEnumerator e({"a", "b"});
    EXPECT_EQ(NextValueOr<StringBuffer>(&e, none), "a");
    EXPECT_EQ(NextValueOr<StringBuffer>(&e, none), "b");
    // Both items are used up, so the fallback comes back, as it does for a null enumerator.
    EXPECT_EQ(NextValueOr<StringBuffer>(&e, none), "");
}

TEST(Comparator, OrdersAStandardSort) {
    std::vector<StringBuffer> v{StringBuffer("ccc"), StringBuffer("a"), StringBuffer("bb")};
    ByLength order;
    // ComparatorLess turns the three-way result into the less-than test that std::sort expects.
    std::sort(v.begin(), v.end(), ComparatorLess<StringBuffer>{order});
    EXPECT_EQ(v[0], "a");
    EXPECT_EQ(v[1], "bb");
    EXPECT_EQ(v[2], "ccc");
}
