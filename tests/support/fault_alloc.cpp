#include "support/fault_alloc.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <zevororeza/core/diagnostics.h>

namespace {

std::atomic<long> g_live{0};
thread_local long t_countdown = 0;
thread_local bool t_failWithNull = false;

void* allocate(std::size_t n) {
    if (t_countdown > 0 && --t_countdown == 0) {
        if (t_failWithNull) {
            return nullptr;  // an allocator that reports failure by returning null
        }
        throw std::bad_alloc();
    }
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    // Fresh memory is never zero, so a field a constructor forgets to set shows.
    std::memset(p, 0xA5, n);
    g_live.fetch_add(1, std::memory_order_relaxed);
    return p;
}

void deallocate(void* p) noexcept {
    if (p != nullptr) {
        g_live.fetch_sub(1, std::memory_order_relaxed);
        std::free(p);
    }
}

// Only suites named ...AllocTest may watch the allocator: where the library
// is a DLL its allocations never reach this executable's operator new, so
// those suites run against the library built into the test executable.
void requireAllocSuite() noexcept {
    const ::testing::TestInfo* const info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info != nullptr && std::strstr(info->test_suite_name(), "AllocTest") == nullptr) {
        ADD_FAILURE() << info->test_suite_name() << "." << info->name()
                      << " watches the allocator: move it to a suite whose name ends in AllocTest";
    }
}

}  // namespace

namespace ztest {

long liveAllocations() noexcept {
    requireAllocSuite();
#if ZEVOROREZA_DIAGNOSTICS
    zevororeza::diagnostics::flushQuarantine();  // destroyed objects keep their memory there
#endif
    return g_live.load(std::memory_order_relaxed);
}
void failNthAllocation(long n) noexcept {
    if (n != 0) {
        requireAllocSuite();
    }
    t_countdown = n;
    t_failWithNull = false;
}
void nullForNthAllocation(long n) noexcept {
    requireAllocSuite();
    t_countdown = n;
    t_failWithNull = true;
}

SweepTotals& sweepTotals() noexcept {
    static SweepTotals totals;
    return totals;
}

namespace {

// Says which form of the library the run tests, and prints the sweep's
// figures once the whole run is over.
class SweepReport : public ::testing::Environment {
public:
    void SetUp() override { std::printf("library form: %s\n", ZTEST_LIBRARY_FORM); }
    void TearDown() override {
        const SweepTotals& t = sweepTotals();
        if (t.operations > 0) {
            std::printf("failure injection: %ld operations swept, %ld failure points, %ld leaks\n", t.operations,
                        t.failurePoints, t.leaks);
        }
    }
};

[[maybe_unused]] ::testing::Environment* const g_report = ::testing::AddGlobalTestEnvironment(new SweepReport);

}  // namespace

}  // namespace ztest

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { deallocate(p); }
void operator delete[](void* p) noexcept { deallocate(p); }
void operator delete(void* p, std::size_t) noexcept { deallocate(p); }
void operator delete[](void* p, std::size_t) noexcept { deallocate(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { deallocate(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { deallocate(p); }
