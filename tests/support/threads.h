// Starting every thread of a test at once.
#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace ztest {

//! at least the machine's core count, and never fewer than four
inline unsigned testThreadCount() { return (std::max)(4u, std::thread::hardware_concurrency()); }

// Runs body(t) on testThreadCount() threads released together, runs
// meanwhile() on the calling thread while they go, then joins them all.
template <class Body, class Meanwhile>
void runOnAllThreads(Body body, Meanwhile meanwhile) {
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < testThreadCount(); ++t) {
        threads.emplace_back([&, t] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            body(t);
        });
    }
    go.store(true);
    meanwhile();
    for (auto& th : threads) {
        th.join();
    }
}

template <class Body>
void runOnAllThreads(Body body) {
    runOnAllThreads(body, [] {});
}

}  // namespace ztest
