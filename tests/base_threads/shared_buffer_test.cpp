// The notification queue between threads: order, time-outs that really wait,
// wake-ups, and nothing lost or delivered twice under many producers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "base/shared_buffer.h"

namespace {

using Clock = std::chrono::steady_clock;

long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A wait of n ms measured with another clock may come out a tick short.
constexpr long long kTick = 20;

}  // namespace

TEST(SharedBuffer, ZeroTimeOutOnEmptyQueueLeavesOutUnchanged) {
    SharedBuffer<StringBuffer> queue;
    StringBuffer out("before");
    EXPECT_EQ(queue.Get(out, 0), 0);
    EXPECT_EQ(out.str(), "before");
}

TEST(SharedBuffer, DeliversOldestFirst) {
    SharedBuffer<StringBuffer> queue;
    queue.Put(StringBuffer("OK"));
    queue.Put(StringBuffer("5"));
    StringBuffer out;
    ASSERT_EQ(queue.Get(out, 0), 1);
    EXPECT_EQ(out.str(), "OK");
    ASSERT_EQ(queue.Get(out, 0), 1);
    EXPECT_EQ(out.str(), "5");
    EXPECT_EQ(queue.Get(out, 0), 0);
    EXPECT_EQ(out.str(), "5");
}

TEST(SharedBuffer, ClearRemovesEverything) {
    SharedBuffer<StringBuffer> queue;
    for (int i = 0; i < 5; ++i) queue.Put(StringBuffer("x"));
    EXPECT_EQ(queue.Count(), 5);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    StringBuffer out("kept");
    EXPECT_EQ(queue.Get(out, 0), 0);
    EXPECT_EQ(out.str(), "kept");
}

// The stored copy shares no representation with the putter's text, whose
// reference count is not safe to touch from another thread.
TEST(SharedBuffer, StoresACopyOfItsOwn) {
    SharedBuffer<StringBuffer> queue;
    StringBuffer text("notify");
    queue.Put(text);
    EXPECT_EQ(text.RefCount(), 1);
    StringBuffer out;
    ASSERT_EQ(queue.Get(out, 0), 1);
    EXPECT_NE(out.RepIdentity(), text.RepIdentity());
    EXPECT_EQ(out.RefCount(), 1);
    EXPECT_EQ(out.str(), "notify");
}

TEST(SharedBuffer, TimeOutWaitsTheFullTime) {
    SharedBuffer<StringBuffer> queue;
    StringBuffer out("unchanged");
    auto start = Clock::now();
    EXPECT_EQ(queue.Get(out, 300), 0);
    EXPECT_GE(MillisecondsSince(start), 300 - kTick);
    EXPECT_EQ(out.str(), "unchanged");
}

TEST(SharedBuffer, PutWakesAWaiter) {
    SharedBuffer<StringBuffer> queue;
    StringBuffer out;
    int result = -1;
    long long waited = 0;
    // Measured from before the consumer starts: a consumer thread that starts
    // late must still not return before the put.
    auto start = Clock::now();
    std::thread consumer([&] {
        result = queue.Get(out, 10000);
        waited = MillisecondsSince(start);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    queue.Put(StringBuffer("woken"));
    consumer.join();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(out.str(), "woken");
    EXPECT_GE(waited, 200 - kTick);  // it really waited for the put
    EXPECT_EQ(queue.Count(), 0);
}

// One item, two waiters: one takes it, the other is woken for nothing (or
// not at all) and must still wait its full time before giving up.
TEST(SharedBuffer, WaiterThatLosesTheItemWaitsAnew) {
    SharedBuffer<StringBuffer> queue;
    constexpr DWORD kWait = 400;
    std::atomic<int> got{0};
    std::vector<long long> timedOut(2, -1);
    std::vector<std::thread> consumers;
    for (int i = 0; i < 2; ++i) {
        consumers.emplace_back([&, i] {
            StringBuffer out("none");
            auto start = Clock::now();
            if (queue.Get(out, kWait)) {
                EXPECT_EQ(out.str(), "only");
                ++got;
            } else {
                EXPECT_EQ(out.str(), "none");
                timedOut[i] = MillisecondsSince(start);
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    queue.Put(StringBuffer("only"));
    for (auto& t : consumers) t.join();
    EXPECT_EQ(got.load(), 1);
    for (long long ms : timedOut)
        if (ms >= 0) {
            EXPECT_GE(ms, static_cast<long long>(kWait) - kTick);
        }
}

TEST(SharedBuffer, ManyProducersOneConsumerLoseNothing) {
    SharedBuffer<StringBuffer> queue;
    constexpr int kProducers = 4;
    constexpr int kEach = 3000;
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&queue, p] {
            for (int i = 0; i < kEach; ++i) {
                queue.Put(StringBuffer((std::to_string(p) + ":" + std::to_string(i)).c_str()));
                if (i % 500 == 0) std::this_thread::yield();
            }
        });
    }
    std::map<int, int> next;  // per producer: the number expected next
    int received = 0;
    StringBuffer out;
    while (received < kProducers * kEach) {
        ASSERT_EQ(queue.Get(out, 10000), 1) << "after " << received << " items";
        std::string s = out.str();
        size_t colon = s.find(':');
        ASSERT_NE(colon, std::string::npos) << s;
        int p = std::stoi(s.substr(0, colon));
        int i = std::stoi(s.substr(colon + 1));
        // Each producer's items arrive once each, in the order it put them.
        EXPECT_EQ(i, next[p]) << "producer " << p;
        next[p] = i + 1;
        ++received;
    }
    for (auto& t : producers) t.join();
    for (int p = 0; p < kProducers; ++p) EXPECT_EQ(next[p], kEach);
    EXPECT_EQ(queue.Get(out, 0), 0);  // nothing delivered twice, nothing left
}
