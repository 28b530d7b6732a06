// Key strings and the order they give, on records made in memory.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "base/exceptions.h"
#include "files/path_comparator.h"

namespace {

WIN32_FIND_DATAA Entry(const char* name, unsigned long long size = 0, DWORD writeTime = 0) {
    WIN32_FIND_DATAA d{};
    std::strcpy(d.cFileName, name);
    d.nFileSizeLow = static_cast<DWORD>(size);
    d.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    d.ftLastWriteTime.dwLowDateTime = writeTime;
    return d;
}

int Sign(int x) { return (x > 0) - (x < 0); }

}  // namespace

TEST(PathComparator, RefusesMalformedKeyStrings) {
    for (const char* keys : {"", "nn", "x", "ntx", "tt", "N", " n", "sets"})
        EXPECT_THROW(PathComparator(keys, false), InvalidArgumentException) << keys;
    // Only the first four letters are read.
    for (const char* keys : {"n", "e", "t", "s", "nets", "stne", "ntesx", "tsen!!"})
        EXPECT_NO_THROW(PathComparator(keys, false)) << keys;
}

TEST(PathComparator, KeysDecideInTheirOrder) {
    struct Case {
        const char* keys;
        WIN32_FIND_DATAA a, b;
        int expected;  // sign of Compare(a, b)
    } cases[] = {
        {"n", Entry("a.txt", 9), Entry("b.txt", 1), -1},
        {"s", Entry("a.txt", 9), Entry("b.txt", 1), 1},
        // 64-bit sizes: 5 GiB is larger than 1 GiB although its low part is smaller.
        {"s", Entry("a", 5ull << 30), Entry("b", 1ull << 30), 1},
        {"s", Entry("b", 7), Entry("a", 7), 1},  // equal sizes: the name decides
        {"e", Entry("z.c", 0), Entry("a.h", 0), -1},
        {"e", Entry("noext", 0), Entry("a.h", 0), -1},       // "" before "h"
        {"e", Entry("x.tar.gz", 0), Entry("y.h", 0), -1},    // the text after the last dot
        {"t", Entry("z", 0, 100), Entry("a", 0, 200), -1},   // older first
        {"ts", Entry("a", 5, 100), Entry("b", 1, 100), 1},   // equal times: size
        {"ts", Entry("b", 1, 100), Entry("a", 1, 100), 1},   // then the name
        {"nt", Entry("a", 0, 300), Entry("b", 0, 100), -1},  // the name first: time never decides
        {"tn", Entry("a", 0, 300), Entry("b", 0, 100), 1},
        {"nets", Entry("same", 1, 1), Entry("same", 2, 2), 0},  // equal names are one entry
    };
    for (const auto& c : cases) {
        PathComparator up(c.keys, false), down(c.keys, true);
        EXPECT_EQ(Sign(up.Compare(c.a, c.b)), c.expected) << c.keys << " " << c.a.cFileName << " " << c.b.cFileName;
        EXPECT_EQ(Sign(down.Compare(c.a, c.b)), -c.expected) << c.keys << " descending";
    }
}

TEST(PathComparator, DotEntriesComeFirstInBothDirections) {
    for (bool descending : {false, true}) {
        PathComparator order("nets", descending);
        EXPECT_LT(order.Compare(Entry("."), Entry("..")), 0);
        EXPECT_GT(order.Compare(Entry(".."), Entry(".")), 0);
        for (const char* other : {"!", "a", "...", ".git", "\x93\xfa"}) {
            EXPECT_LT(order.Compare(Entry("."), Entry(other)), 0) << other;
            EXPECT_LT(order.Compare(Entry(".."), Entry(other)), 0) << other;
            EXPECT_GT(order.Compare(Entry(other), Entry("..")), 0) << other;
        }
        EXPECT_EQ(order.Compare(Entry(".."), Entry("..")), 0);
    }
}
