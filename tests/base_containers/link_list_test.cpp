// Lists with a cursor and named lists: positions, return values, the walk,
// ownership and the name index.
#include <gtest/gtest.h>

#include <vector>

#include "base/link_list.h"
#include "base/named_link_list.h"

namespace {

// An element that counts the live instances of its test.
struct Tracked {
    // The counter belongs to the test and must outlive the elements. That is why the tests declare
    // it before the list, which may still delete elements when it is destroyed.
    Tracked(int* live, const char* name = "") : live(live), name(name) { ++*live; }
    ~Tracked() { --*live; }
    // NamedLinkList reads an element's name through this method.
    const StringBuffer& Name() const { return name; }

    int* live;
    StringBuffer name;
};

// Collects the elements in list order. It uses the list's own cursor, so it ends any walk in
// progress and leaves the cursor past the last item.
template <class List>
std::vector<Tracked*> Walk(List& list) {
    std::vector<Tracked*> seen;
    list.Rewind(0);
    while (Tracked* t = list.Next()) seen.push_back(t);
    return seen;
}

}  // namespace

// The second template argument is 0 for a list that does not own its items, which is why elements
// on the stack can be used. Add returns the new count, or -1 when it refuses the item.
TEST(LinkList, InsertPositionsAndRefusals) {
    int live = 0;
    Tracked a(&live), b(&live), c(&live), d(&live);
    LinkList<Tracked, 0> list;
    // Index -1 appends.
    EXPECT_EQ(list.Add(&a, -1), 1);
    EXPECT_EQ(list.Add(&b, 0), 2);   // prepends
    EXPECT_EQ(list.Add(&c, 2), 3);   // index == count appends
    EXPECT_EQ(list.Add(&d, 4), -1);  // count + 1 fails
    EXPECT_EQ(list.Add(nullptr, 0), -1);
    EXPECT_EQ(list.Add(&d, 1), 4);  // becomes item 1
    EXPECT_EQ(Walk(list), (std::vector<Tracked*>{&b, &d, &a, &c}));
    EXPECT_EQ(list.IndexOf(&a), 2);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
}

TEST(LinkList, AtAndNegativeIndex) {
    int live = 0;
    Tracked a(&live), b(&live);
    LinkList<Tracked, 0> list;
    EXPECT_EQ(list.At(-1), nullptr);
    EXPECT_EQ(list.At(0), nullptr);
    list.Add(&a);
    EXPECT_EQ(list.At(-1), &a);
    list.Add(&b);
    EXPECT_EQ(list.At(-1), &b);
    // Any negative index means the last item, not a distance from the end.
    EXPECT_EQ(list.At(-7), &b);
    EXPECT_EQ(list.At(1), &b);
    EXPECT_EQ(list.At(2), nullptr);
}

TEST(LinkList, RewindSkipsAndReportsWhatIsLeft) {
    int live = 0;
    Tracked a(&live), b(&live), c(&live);
    LinkList<Tracked, 0> list;
    EXPECT_EQ(list.Next(), nullptr);  // no walk begun
    for (Tracked* t : {&a, &b, &c}) list.Add(t);
    EXPECT_EQ(list.Rewind(0), 3);
    EXPECT_EQ(list.Rewind(-2), 3);
    EXPECT_EQ(list.Next(), &a);
    // Rewind returns how many items are left after the skip: 3 - 2 = 1. Skipping more than there
    // are gives a negative number, 3 - 5 = -2, and Next then returns null.
    EXPECT_EQ(list.Rewind(2), 1);
    EXPECT_EQ(list.Next(), &c);
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.Rewind(5), -2);
    EXPECT_EQ(list.Next(), nullptr);
}

// Next moves the cursor on before it returns an item, so that item can be removed and deleted
// without losing the walk. The chosen items cover two neighbours and the last one.
TEST(LinkList, RemovingTheItemJustWalkedKeepsTheWalk) {
    int live = 0;
    LinkList<Tracked, 1> list;
    for (int i = 0; i < 5; ++i) list.Add(new Tracked(&live));
    // The addresses are collected first, because Walk moves the same cursor as the loop below.
    // After a removal they are only compared, not followed.
    std::vector<Tracked*> all = Walk(list);
    int seen = 0;
    list.Rewind(0);
    while (Tracked* t = list.Next()) {
        ++seen;
        if (t == all[1] || t == all[2] || t == all[4]) list.Remove(t);
    }
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(Walk(list), (std::vector<Tracked*>{all[0], all[3]}));
    EXPECT_EQ(live, 2);
}

TEST(LinkList, RemovingTheNextItemOfAWalkMovesTheCursorOn) {
    int live = 0;
    Tracked a(&live), b(&live), c(&live);
    LinkList<Tracked, 0> list;
    for (Tracked* t : {&a, &b, &c}) list.Add(t);
    list.Rewind(0);
    EXPECT_EQ(list.Next(), &a);
    // The cursor already points at b. Remove has to move it to c, or the next call would use an
    // unlinked node.
    list.Remove(&b);  // the node under the cursor
    EXPECT_EQ(list.Next(), &c);
    EXPECT_EQ(list.Next(), nullptr);
}

TEST(LinkList, OwningListDeletesRemovedAndRemainingItems) {
    int live = 0;
    {
        LinkList<Tracked, 1> list;
        Tracked* a = new Tracked(&live);
        Tracked* b = new Tracked(&live);
        Tracked* c = new Tracked(&live);
        for (Tracked* t : {a, b, c}) list.Add(t);
        Tracked* stranger = new Tracked(&live);
        // Refusing an item that is not in the list must not delete it; it still belongs to the
        // caller.
        EXPECT_EQ(list.Remove(stranger), -1);
        EXPECT_EQ(list.Remove(nullptr), -1);
        EXPECT_EQ(live, 4);
        delete stranger;
        EXPECT_EQ(live, 3);
        EXPECT_EQ(list.Remove(b), 2);
        EXPECT_EQ(live, 2);
        // As with At, -1 means the last item. One item is left, so index 1 below is out of range.
        EXPECT_EQ(list.RemoveAt(-1), 1);  // c
        EXPECT_EQ(list.At(0), a);
        EXPECT_EQ(list.RemoveAt(1), -1);
        EXPECT_EQ(live, 1);
    }
    // The item still in the list was deleted with it when the block ended.
    EXPECT_EQ(live, 0);
}

TEST(LinkList, NonOwningListOnlyUnlinks) {
    int live = 0;
    Tracked a(&live), b(&live);
    {
        LinkList<Tracked, 0> list;
        list.Add(&a);
        list.Add(&b);
        EXPECT_EQ(list.RemoveAt(0), 1);
        EXPECT_EQ(list.Remove(&a), -1);
        EXPECT_EQ(list.Remove(&b), 0);
        EXPECT_EQ(list.RemoveAt(0), -1);
        // Leaves one item in the list, so that its destructor also has something it must not
        // delete.
        list.Add(&a);
    }
    EXPECT_EQ(live, 2);
}

TEST(NamedLinkList, FindsByExactName) {
    int live = 0;
    NamedLinkList<Tracked, 1> list;
    Tracked* root = new Tracked(&live, "root");
    Tracked* page = new Tracked(&live, "ページ");
    EXPECT_EQ(list.Add(root), 1);
    EXPECT_EQ(list.Add(page), 2);
    EXPECT_EQ(list.FindByName("root"), root);
    EXPECT_EQ(list.FindByName("ページ"), page);
    EXPECT_EQ(list.FindByName("Root"), nullptr);
    EXPECT_EQ(list.FindByName(""), nullptr);
}

TEST(NamedLinkList, RefusesNullAndUnnamedItems) {
    int live = 0;
    NamedLinkList<Tracked, 1> list;
    // This element lives on the stack, so the owning list must not take it: deleting it would be
    // an error.
    Tracked unnamed(&live);
    EXPECT_EQ(list.Add(nullptr), -1);
    EXPECT_EQ(list.Add(&unnamed), -1);
    EXPECT_EQ(list.Count(), 0);
}

TEST(NamedLinkList, SameNameReplacesAndDeletesTheOlderItem) {
    int live = 0;
    NamedLinkList<Tracked, 1> list;
    list.Add(new Tracked(&live, "a"));
    list.Add(new Tracked(&live, "b"));
    Tracked* newer = new Tracked(&live, "a");
    // The older "a" is removed before the insert, so the count goes from 2 to 1 and back to 2.
    EXPECT_EQ(list.Add(newer, 0), 2);
    EXPECT_EQ(live, 2);
    EXPECT_EQ(list.FindByName("a"), newer);
    EXPECT_EQ(list.At(0), newer);
}

// A result of -1 does not mean the list is unchanged: the older item of that name has already been
// deleted.
TEST(NamedLinkList, ReplacementThatCannotBeInsertedLeavesTheNameUnbound) {
    int live = 0;
    NamedLinkList<Tracked, 1> list;
    list.Add(new Tracked(&live, "a"));
    Tracked* newer = new Tracked(&live, "a");
    // The namesake goes first, so index 1 is past the end when the insert comes.
    EXPECT_EQ(list.Add(newer, 1), -1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.FindByName("a"), nullptr);
    EXPECT_EQ(live, 1);  // the refused item is still the caller's
    delete newer;
}

// The item added again is its own namesake. It has to be unlinked without being deleted, or the
// list would insert a dead pointer. Its new position is the end, and the count stays 2.
TEST(NamedLinkList, ReAddingAMemberMovesItWithoutDeletingIt) {
    int live = 0;
    NamedLinkList<Tracked, 1> list;
    Tracked* a = new Tracked(&live, "a");
    list.Add(a);
    list.Add(new Tracked(&live, "b"));
    EXPECT_EQ(list.Add(a, -1), 2);
    EXPECT_EQ(live, 2);
    EXPECT_EQ(list.At(-1), a);
    EXPECT_EQ(list.FindByName("a"), a);
}

// Removing by pointer and removing by index must both unbind the name, as the index would
// otherwise return a deleted item. The name can be bound again afterwards.
TEST(NamedLinkList, RemovedNamesAreHidden) {
    int live = 0;
    NamedLinkList<Tracked, 1> list;
    Tracked* a = new Tracked(&live, "a");
    Tracked* b = new Tracked(&live, "b");
    list.Add(a);
    list.Add(b);
    EXPECT_EQ(list.Remove(a), 1);
    EXPECT_EQ(list.FindByName("a"), nullptr);
    EXPECT_EQ(list.RemoveAt(0), 0);
    EXPECT_EQ(list.FindByName("b"), nullptr);
    EXPECT_EQ(live, 0);
    Tracked* again = new Tracked(&live, "a");
    EXPECT_EQ(list.Add(again), 1);
    EXPECT_EQ(list.FindByName("a"), again);
}

// Remove goes by the pointer, not by the name. Unbinding "a" before knowing that the item is a
// member would make the real member impossible to find.
TEST(NamedLinkList, RemovingANonMemberLeavesItsNamesakeFindable) {
    int live = 0;
    NamedLinkList<Tracked, 0> list;
    Tracked member(&live, "a"), stranger(&live, "a");
    list.Add(&member);
    EXPECT_EQ(list.Remove(&stranger), -1);
    EXPECT_EQ(list.Remove(nullptr), -1);
    EXPECT_EQ(list.FindByName("a"), &member);
    EXPECT_EQ(list.Remove(&member), 0);
    EXPECT_EQ(live, 2);  // a non-owning list deletes nothing
}
