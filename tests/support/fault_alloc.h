// Failure injection for every allocation of the process.
//
// The test executable replaces the global operator new and operator delete;
// the library's allocations resolve to them as well. A thread can arm the
// n-th allocation it makes to fail with std::bad_alloc, and the live count of
// allocations shows whether an operation leaked. Only the cases of a fixture
// built on WatchesAllocator may use them: the count takes only what is
// allocated while such a case runs (on any thread), and nothing GoogleTest
// keeps of a failure, so an assertion failure is never also reported as a
// leak. Those cases' failures are held back and reported when the case ends.
#pragma once

#include <cstdint>
#include <new>
#include <utility>

#include <gtest/gtest.h>

namespace ztest {

namespace detail {
void suiteWatches(bool on) noexcept;
bool runningSuiteWatches() noexcept;
}  // namespace detail

// The fixture of the cases that watch the allocator: Fixture with a mark
// that the watch reads before each case starts. A fixture's cases that watch
// form a suite of their own over it:
//
//   template <class H>
//   using HandleAllocations = WatchesAllocator<HandleTest<H>>;
//   TYPED_TEST_SUITE(HandleAllocations, Handles);
//   using CountedBaseAllocations = WatchesAllocator<>;  // for TEST_F
//
// The watch covers the whole case: the fixture, the body and everything they
// destroy. The test program that cannot see the library's allocations (the
// DLL form) skips these cases and the static form runs them, and only them.
template <class Fixture = ::testing::Test>
class WatchesAllocator : public Fixture {
public:
    static void SetUpTestSuite() {
        Fixture::SetUpTestSuite();
        detail::suiteWatches(true);
    }
    static void TearDownTestSuite() {
        detail::suiteWatches(false);
        Fixture::TearDownTestSuite();
    }

protected:
    WatchesAllocator() {
        if (!detail::runningSuiteWatches()) {
            ADD_FAILURE() << "the fixture hides WatchesAllocator::SetUpTestSuite: its cases are not watched";
        }
    }
};

//! allocations made by the running watching case and not yet freed, across all threads
long liveAllocations() noexcept;
//! whether the running test has failed so far (its failures are held back)
bool failureRecorded() noexcept;
//! the n-th allocation from now on this thread (1-based) fails; 0 disarms
void failNthAllocation(long n) noexcept;

//! the n-th allocation from now on this thread returns null instead of
//! raising, as an allocator that reports failure that way would; 0 disarms
void nullForNthAllocation(long n) noexcept;

//! totals over every sweep of the run, reported when the run ends
struct SweepTotals {
    long operations = 0;  // operations swept
    long failurePoints = 0;  // allocations made to fail
    long leaks = 0;  // failure points after which memory stayed allocated
};
SweepTotals& sweepTotals() noexcept;

//! disarms on scope exit, whatever happens in between
struct DisarmGuard {
    ~DisarmGuard() { failNthAllocation(0); }
};

// Runs an operation once per failure point: for k = 1, 2, ... the k-th
// allocation of `op` fails, until an attempt completes without failing.
//
//   setup()             builds the state, with no failure armed
//   op(state)           the operation under test
//   onFailure(state)    checks the state the failed operation left behind
//
// After each attempt the state is destroyed and the live allocation count must
// be back where it was before setup: nothing leaked, whether op failed or not.
// Returns the number of failure points tried (the allocations op makes).
template <class Setup, class Op, class OnFailure>
int sweepAllocationFailures(Setup&& setup, Op&& op, OnFailure&& onFailure) {
    ++sweepTotals().operations;
    for (int k = 1; k < 100000; ++k) {
        const long before = liveAllocations();
        bool failed = false;
        {
            auto state = setup();
            {
                DisarmGuard guard;
                failNthAllocation(k);
                try {
                    op(state);
                } catch (const std::bad_alloc&) {
                    failed = true;
                }
            }
            if (failed) {
                onFailure(state);
            }
        }
        const long leaked = liveAllocations() - before;
        EXPECT_EQ(leaked, 0) << "allocations leaked with allocation " << k << " failing";
        if (leaked != 0) {
            ++sweepTotals().leaks;
        }
        if (!failed) {
            return k - 1;
        }
        ++sweepTotals().failurePoints;
        if (failureRecorded()) {
            return k;  // one report is enough
        }
    }
    ADD_FAILURE() << "the operation never completed";
    return -1;
}

//! the same for an operation without state to inspect
template <class Op>
int sweepAllocationFailures(Op&& op) {
    return sweepAllocationFailures([] { return 0; }, [&](int&) { op(); }, [](int&) {});
}

}  // namespace ztest
