// The per-class peak of the statistics, raised by many threads at once. A
// raise that loads, compares and then stores plainly loses the higher value
// another thread stored in between; the suite's own statistics cases cannot
// tell, since their peaks only need to be at least what was alive.
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "diagnostics/peak.h"

namespace {

using zevororeza::diagnostics::internal::raisePeak;

TEST(DiagnosticsPeak, RaisesOnlyToAHigherValue) {
    std::atomic<std::uint64_t> peak{5};
    raisePeak(peak, 3);
    EXPECT_EQ(peak.load(), 5u);
    raisePeak(peak, 5);
    EXPECT_EQ(peak.load(), 5u);
    raisePeak(peak, 9);
    EXPECT_EQ(peak.load(), 9u);
}

// Every thread raises one peak with its own values, interleaved with the
// other threads' (thread t has t + 1, t + 1 + kThreads, ...) and rising, so
// that all of them keep raising it to the end. The peak must end at the
// largest value of all. Each round starts its threads together; a lost
// update shows in most rounds, and the rounds make missing it unlikely.
TEST(DiagnosticsPeak, ConcurrentRaisesEndAtTheLargestValue) {
    constexpr unsigned kThreads = 12;
    constexpr std::uint64_t kValuesPerThread = 20000;
    constexpr int kRounds = 16;
    for (int round = 0; round < kRounds; ++round) {
        std::atomic<std::uint64_t> peak{0};
        std::atomic<unsigned> ready{0};
        std::vector<std::thread> threads;
        for (unsigned t = 0; t < kThreads; ++t) {
            threads.emplace_back([&peak, &ready, t] {
                ready.fetch_add(1);
                while (ready.load() < kThreads) {
                    std::this_thread::yield();
                }
                for (std::uint64_t i = 0; i < kValuesPerThread; ++i) {
                    raisePeak(peak, i * kThreads + t + 1);
                }
            });
        }
        for (std::thread& th : threads) {
            th.join();
        }
        ASSERT_EQ(peak.load(), kValuesPerThread * kThreads) << "round " << round;
    }
}

}  // namespace
