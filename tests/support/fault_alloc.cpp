#include "support/fault_alloc.h"

#include <gtest/gtest-spi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_set>

#include <zevororeza/core/diagnostics.h>

namespace {

// The blocks made while a watching case runs (and no failure
// is being recorded) are kept in a set: only those count as live, wherever
// and whenever they are freed. A set rather than a mark in the block, because
// where the library is a DLL a block may be made by one module's allocator
// and freed by the other's.
template <class T>
struct MallocAllocator {
    using value_type = T;
    MallocAllocator() = default;
    template <class U>
    MallocAllocator(const MallocAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        void* p = std::malloc(n * sizeof(T));
        if (p == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }
    template <class U>
    bool operator==(const MallocAllocator<U>&) const noexcept {
        return true;
    }
    template <class U>
    bool operator!=(const MallocAllocator<U>&) const noexcept {
        return false;
    }
};

struct Watched {
    std::mutex mutex;
    std::unordered_set<void*, std::hash<void*>, std::equal_to<void*>, MallocAllocator<void*>> blocks;
};
Watched& watched() {
    static Watched* const w = new (std::malloc(sizeof(Watched))) Watched;  // never destroyed
    return *w;
}

std::atomic<long> g_live{0};
std::atomic<bool> g_watching{false};
thread_local int t_recordingFailure = 0;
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
    if (g_watching.load(std::memory_order_relaxed) && t_recordingFailure == 0) {
        Watched& w = watched();
        std::lock_guard<std::mutex> lock(w.mutex);
        w.blocks.insert(p);
        g_live.fetch_add(1, std::memory_order_relaxed);
    }
    return p;
}

void deallocate(void* p) noexcept {
    if (p == nullptr) {
        return;
    }
    if (g_live.load(std::memory_order_relaxed) != 0) {
        Watched& w = watched();
        std::lock_guard<std::mutex> lock(w.mutex);
        if (w.blocks.erase(p) != 0) {
            g_live.fetch_sub(1, std::memory_order_relaxed);
        }
    }
    std::free(p);
}

// The suite whose fixture watches the allocator, marked by its
// SetUpTestSuite, and whether the running case watches.
std::atomic<const ::testing::TestSuite*> g_watchingSuite{nullptr};
std::atomic<bool> g_caseWatches{false};

bool requireWatchingCase() noexcept {
    if (g_caseWatches.load()) {
        return true;
    }
    const ::testing::TestInfo* const info = ::testing::UnitTest::GetInstance()->current_test_info();
    ADD_FAILURE() << (info != nullptr ? info->test_suite_name() : "a test") << "."
                  << (info != nullptr ? info->name() : "")
                  << " watches the allocator outside a fixture of ztest::WatchesAllocator";
    return false;
}

// Holds back the failures reported while a watching case runs, from any
// thread: what GoogleTest keeps of a failure is allocated with
// the watch paused on that thread, so an assertion failure never also shows
// as a leak. The failures are reported for real once the test is over.
class FailureCapture : public ::testing::ScopedFakeTestPartResultReporter {
public:
    FailureCapture() : ScopedFakeTestPartResultReporter(INTERCEPT_ALL_THREADS, &results_) {}

    void ReportTestPartResult(const ::testing::TestPartResult& result) override {
        ++t_recordingFailure;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ScopedFakeTestPartResultReporter::ReportTestPartResult(result);
        }
        --t_recordingFailure;
    }

    bool failed() {
        std::lock_guard<std::mutex> lock(mutex_);
        for (int i = 0; i < results_.size(); ++i) {
            if (results_.GetTestPartResult(i).failed()) {
                return true;
            }
        }
        return false;
    }

    const ::testing::TestPartResultArray& results() const { return results_; }

private:
    std::mutex mutex_;
    ::testing::TestPartResultArray results_;
};

std::unique_ptr<FailureCapture> g_capture;

// Watches the allocator for exactly the cases of the watching fixtures: the
// fixture, the test body and everything they destroy, nothing of GoogleTest's
// failure records. Appended once the flags have set up the result printers,
// it sees a case's end before they do, so the failures it hands on are
// printed with the case.
//
// Where the library has a program of each form, each skips the cases the
// other runs: a skip recorded here, before the fixture is made, runs nothing
// of the case but its fixture's constructor and destructor. The property
// "form" tells these skips from a case's own (tests/check_forms.sh).
class AllocationWatch : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        const bool watches = ztest::detail::runningSuiteWatches();
#if defined(ZTEST_ONLY_WATCHING) && ZTEST_ONLY_WATCHING
        if (!watches) {
            ::testing::Test::RecordProperty("form", "left to the other program");
            GTEST_SKIP() << "does not watch the allocator: run against the DLL";
        }
#elif defined(ZTEST_NO_WATCHING) && ZTEST_NO_WATCHING
        if (watches) {
            ::testing::Test::RecordProperty("form", "left to the other program");
            GTEST_SKIP() << "watches the allocator: run against the static form";
        }
#endif
        if (watches) {
            {
                // What GoogleTest makes once and keeps on a failure's path
                // (this thread's trace stack, its stack-trace reader) it makes
                // here, unwatched, for a failure that goes nowhere.
                ::testing::TestPartResultArray discarded;
                const ::testing::ScopedFakeTestPartResultReporter sink(
                    ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &discarded);
                ADD_FAILURE() << "not reported";
            }
            g_capture = std::make_unique<FailureCapture>();
            g_caseWatches.store(true);
            g_watching.store(true);
        }
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (!g_capture) {
            return;
        }
        g_watching.store(false);
        g_caseWatches.store(false);
        ::testing::TestPartResultArray held;
        for (int i = 0; i < g_capture->results().size(); ++i) {
            held.Append(g_capture->results().GetTestPartResult(i));
        }
        g_capture.reset();  // GoogleTest's own reporter again
        for (int i = 0; i < held.size(); ++i) {
            const ::testing::TestPartResult& r = held.GetTestPartResult(i);
            const char* const file = r.file_name() != nullptr ? r.file_name() : "unknown file";
            if (r.fatally_failed()) {
                GTEST_FAIL_AT(file, r.line_number()) << r.message();
            } else if (r.nonfatally_failed()) {
                ADD_FAILURE_AT(file, r.line_number()) << r.message();
            }
        }
    }
};

}  // namespace

namespace ztest {

namespace detail {
void suiteWatches(bool on) noexcept {
    g_watchingSuite.store(on ? ::testing::UnitTest::GetInstance()->current_test_suite() : nullptr);
}
bool runningSuiteWatches() noexcept {
    const ::testing::TestSuite* const running = ::testing::UnitTest::GetInstance()->current_test_suite();
    return running != nullptr && running == g_watchingSuite.load();
}
}  // namespace detail

long liveAllocations() noexcept {
    requireWatchingCase();
#if ZEVOROREZA_DIAGNOSTICS
    zevororeza::diagnostics::flushQuarantine();  // destroyed objects keep their memory there
#endif
    return g_live.load(std::memory_order_relaxed);
}
bool failureRecorded() noexcept { return g_capture ? g_capture->failed() : ::testing::Test::HasFailure(); }
void failNthAllocation(long n) noexcept {
    if (n != 0 && !requireWatchingCase()) {
        return;  // refused: nothing is armed
    }
    t_countdown = n;
    t_failWithNull = false;
}
void nullForNthAllocation(long n) noexcept {
    if (!requireWatchingCase()) {
        return;
    }
    t_countdown = n;
    t_failWithNull = true;
}

SweepTotals& sweepTotals() noexcept {
    static SweepTotals totals;
    return totals;
}

namespace {

// Says which form of the library the run tests, starts the watch, and
// prints the sweep's figures once the whole run is over.
class SweepReport : public ::testing::Environment {
public:
    void SetUp() override {
        std::printf("library form: %s\n", ZTEST_LIBRARY_FORM);
        ::testing::UnitTest::GetInstance()->listeners().Append(new AllocationWatch);
    }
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
