// The lock: two threads changing one counter under it lose no update.
#include <gtest/gtest.h>

#include <thread>

#include "base/monitor.h"

TEST(Monitor, ExcludesOtherThreads) {
    Monitor monitor;
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 200000; ++i) {
            MonitorLock lock(monitor);
            // A read and a separate write: interleaving would lose increments.
            long seen = counter;
            counter = seen + 1;
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 400000);
}

TEST(Monitor, LockReturnsZeroAndIsReentrant) {
    Monitor monitor;
    EXPECT_EQ(monitor.Lock(), 0);
    EXPECT_EQ(monitor.Lock(), 0);  // a critical section may be entered again by its owner
    monitor.Unlock();
    monitor.Unlock();
}
