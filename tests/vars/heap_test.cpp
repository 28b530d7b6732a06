// The shared area's layout and its allocator, read back through the
// documented layout (vars_support), not through the store's own code.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "base/exceptions.h"
#include "vars/shared_heap.h"
#include "vars_support.h"

namespace {

constexpr uint64_t kArea = uint64_t(1) << 24;

struct AttachedHeap {
    PrivateStore store;
    SharedHeap heap{StringBuffer(store.Area())};
    bool first;
    AttachedHeap() {
        SharedHeap::Lock lock(heap);
        first = heap.Attach();
    }
    uint64_t Allocate(uint64_t bytes) {
        SharedHeap::Lock lock(heap);
        return heap.Allocate(bytes);
    }
    void Free(uint64_t offset) {
        SharedHeap::Lock lock(heap);
        heap.Free(offset);
    }
};

uint64_t UnitsOf(uint64_t bytes) { return (bytes + 15) / 16 + 1; }

}  // namespace

TEST(SharedHeap, NewAreaHasTheDocumentedLayout) {
    AttachedHeap h;
    EXPECT_TRUE(h.first);
    AreaView view(h.store.Area());
    ASSERT_EQ(view.Size(), kArea);
    EXPECT_EQ(view.Word(0), 1u);    // attach count
    EXPECT_EQ(view.Word(8), 0u);    // no variable
    EXPECT_EQ(view.Word(16), 32u);  // rover on the base block
    EXPECT_EQ(view.Word(24), 0u);
    EXPECT_EQ(view.Word(32), 48u);
    EXPECT_EQ(view.Word(40), 1u);
    EXPECT_EQ(view.Word(48), 32u);
    EXPECT_EQ(view.Word(56), (kArea - 48) / 16);
    EXPECT_EQ(WalkArea(view).problem, "");
}

TEST(SharedHeap, HoldersAreCounted) {
    AttachedHeap h;
    SharedHeap second{StringBuffer(h.store.Area())};
    AreaView view(h.store.Area());
    {
        SharedHeap::Lock lock(second);
        EXPECT_FALSE(second.Attach());
        EXPECT_EQ(view.Word(0), 2u);
        EXPECT_FALSE(second.IsLastHolder());
        second.Detach();
    }
    EXPECT_EQ(view.Word(0), 1u);
    SharedHeap::Lock lock(h.heap);
    EXPECT_TRUE(h.heap.IsLastHolder());
}

// Only the mapping's own history tells whether the area is new: its mutex may
// still be open somewhere (a holder closing down, any process keeping it).
TEST(SharedHeap, MutexOutlivingTheMappingStillGivesANewLayout) {
    PrivateStore store;
    HANDLE mutex = CreateMutexA(nullptr, FALSE, (store.Area() + "_mutex").c_str());
    ASSERT_NE(mutex, nullptr);
    {
        SharedHeap heap{StringBuffer(store.Area())};
        SharedHeap::Lock lock(heap);
        EXPECT_TRUE(heap.Attach());
        EXPECT_NE(heap.Allocate(10), 0u);
        AreaView view(store.Area());
        EXPECT_EQ(WalkArea(view, true).problem, "");
    }
    CloseHandle(mutex);
}

TEST(SharedHeap, BadNamesAreRefused) {
    for (const char* name : {"", "Local\\x", "a\\b"}) {
        EXPECT_THROW(SharedHeap{StringBuffer(name)}, InvalidObjectNameException) << name;
    }
}

TEST(SharedHeap, HandsOutTheTailOfTheFirstFittingBlock) {
    AttachedHeap h;
    uint64_t a = h.Allocate(1);
    uint64_t b = h.Allocate(100);
    EXPECT_EQ(a, kArea - 2 * 16 + 16);
    EXPECT_EQ(b, a - UnitsOf(100) * 16);
    AreaView view(h.store.Area());
    EXPECT_EQ(view.Word(a - 8), UnitsOf(1));
    EXPECT_EQ(view.Word(b - 8), UnitsOf(100));
    EXPECT_EQ(view.Word(56), (kArea - 48) / 16 - UnitsOf(1) - UnitsOf(100));
}

// Every order of freeing four neighbours merges them back into one block.
TEST(SharedHeap, FreeingInAnyOrderMergesNeighbours) {
    AttachedHeap h;
    const uint64_t sizes[] = {1, 40, 300, 17};
    std::vector<int> order = {0, 1, 2, 3};
    do {
        uint64_t blocks[4];
        for (int i = 0; i < 4; ++i) blocks[i] = h.Allocate(sizes[i]);
        uint64_t outstanding = 0;
        for (uint64_t s : sizes) outstanding += UnitsOf(s);
        for (int i : order) {
            h.Free(blocks[i]);
            outstanding -= UnitsOf(sizes[i]);
            AreaWalk walk = WalkArea(h.store.Area(), true);
            ASSERT_EQ(walk.problem, "");
            ASSERT_EQ(walk.leakedUnits, outstanding);
        }
        AreaWalk walk = WalkArea(h.store.Area());
        ASSERT_EQ(walk.problem, "");
        EXPECT_EQ(walk.freeBlocks, 2u);
        EXPECT_EQ(walk.freeUnits, (kArea - 32) / 16);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(SharedHeap, FullAreaGivesZeroAndFreedSpaceIsReused) {
    AttachedHeap h;
    const uint64_t mib = 1 << 20;
    std::vector<uint64_t> blocks;
    for (uint64_t b; (b = h.Allocate(mib)) != 0;) blocks.push_back(b);
    ASSERT_EQ(blocks.size(), 15u);  // the header and the block headers take the 16th
    EXPECT_EQ(h.Allocate(kArea), 0u);
    h.Free(blocks[7]);
    EXPECT_EQ(h.Allocate(2 * mib), 0u);
    EXPECT_EQ(h.Allocate(mib), blocks[7]);
    EXPECT_EQ(WalkArea(h.store.Area(), true).problem, "");
}

// The base block may absorb a freed neighbour but never leaves the list, so
// the list can never be emptied by handing out its last block.
TEST(SharedHeap, BaseBlockStaysOnTheList) {
    AttachedHeap h;
    const uint64_t all = (kArea - 48) / 16;
    uint64_t whole = h.Allocate((all - 1) * 16);
    ASSERT_EQ(whole, 48u + 16);
    EXPECT_EQ(h.Allocate(1), 0u);
    h.Free(whole);  // merges into the base block
    AreaView view(h.store.Area());
    EXPECT_EQ(view.Word(40), all + 1);
    EXPECT_EQ(h.Allocate(all * 16), 0u);  // would take the base block whole
    uint64_t tail = h.Allocate((all - 1) * 16);
    EXPECT_EQ(tail, 48u + 16);
    EXPECT_EQ(view.Word(32), 32u);  // base block alone, pointing at itself
    h.Free(tail);
    EXPECT_EQ(WalkArea(h.store.Area()).problem, "");
}

// A mapping made by someone else with another size is used as it is.
TEST(SharedHeap, SmallerExistingMappingIsUsedWithinItsSize) {
    PrivateStore store;
    const DWORD small = 64 * 1024;
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, small, store.Area().c_str());
    ASSERT_NE(mapping, nullptr);
    {
        SharedHeap heap{StringBuffer(store.Area())};
        SharedHeap::Lock lock(heap);
        EXPECT_TRUE(heap.Attach());  // existed, but nobody had laid it out
        EXPECT_EQ(heap.Size(), small);
        EXPECT_EQ(heap.Word(56), (small - 48) / 16);
        EXPECT_EQ(heap.Allocate(small), 0u);
        EXPECT_NE(heap.Allocate(1000), 0u);
    }
    CloseHandle(mapping);
}
