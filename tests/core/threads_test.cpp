// The counts under many threads. One object shared by handles on every
// thread at once, copied, assigned, handed over with Detach and Attach, moved
// and asked for IUnknown, is destroyed exactly once: a class of the test's
// own that counts its destructions, then every counted class of the library
// for a bounded time. Last references dropped on different threads at once;
// collections and property maps shared with their elements, read and copied
// whole on every thread. Every count must end exact.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <zevororeza/zevororeza.h>

#include "support/all_classes.h"
#include "support/fault_alloc.h"
#include "support/probe.h"
#include "support/threads.h"

namespace ztest {
namespace {

// One round of sharing on one thread; the shared handle keeps its count.
template <class T>
void shareOnce(const zevororeza::Ptr<T>& shared) {
    zevororeza::Ptr<T> copy(shared);
    zevororeza::Ptr<T> other(false);
    other = copy;
    T* raw = other.Detach();
    other.Attach(raw);
    zevororeza::Ptr<T> moved(std::move(other));
    void* out = nullptr;
    ASSERT_EQ(moved->QueryInterface(IID_IUnknown, &out), S_OK);
    static_cast<IUnknown*>(out)->Release();
}

std::atomic<int> g_watchedDestroyed{0};

class Watched : public CZL_ParamImpl {
public:
    static Watched* CreateInstance() { return new Watched; }
    ~Watched() override { g_watchedDestroyed.fetch_add(1); }
};

TEST(Threads, OneObjectManyHandlesDestroyedExactlyOnce) {
    constexpr int kRounds = 20000;
    g_watchedDestroyed = 0;
    {
        zevororeza::Ptr<Watched> shared;
        runOnAllThreads([&](unsigned) {
            for (int i = 0; i < kRounds; ++i) {
                shareOnce(shared);
            }
        });
        EXPECT_EQ(countOf(shared), 1);
        EXPECT_EQ(g_watchedDestroyed.load(), 0);
    }
    EXPECT_EQ(g_watchedDestroyed.load(), 1);
}

using ThreadsAllocations = WatchesAllocator<>;
// The last references drop on different threads at once: exactly one of the
// Releases reaches zero.
TEST_F(ThreadsAllocations, RacingLastReleasesDestroyOnce) {
    g_watchedDestroyed = 0;
    constexpr int kObjects = 2000;
    std::vector<Watched*> objects;
    objects.reserve(kObjects);
    const long before = liveAllocations();
    for (int i = 0; i < kObjects; ++i) {
        objects.push_back(Watched::CreateInstance());
        for (unsigned t = 0; t < testThreadCount(); ++t) {
            objects.back()->AddRef();
        }
    }
    runOnAllThreads([&](unsigned) {
        for (Watched* w : objects) {
            w->Release();
        }
    });
    EXPECT_EQ(g_watchedDestroyed.load(), kObjects);
    EXPECT_EQ(liveAllocations(), before);
}

// A collection shared by handles on every thread; each thread only reads it.
TEST_F(ThreadsAllocations, SharedCollectionAndRecordsKeepExactCounts) {
    const long before = liveAllocations();
    {
        LocalAddContactVectorPtr vec;
        std::vector<LocalAddContact*> records;
        for (int i = 0; i < 16; ++i) {
            LocalAddContactPtr r;
            vec->push_back(r);
            records.push_back(r);
        }
        runOnAllThreads([&](unsigned) {
            for (int round = 0; round < 2000; ++round) {
                LocalAddContactVectorPtr mine(vec);
                const LocalAddContactVector& view = *mine;
                for (std::int32_t i = 0; i < view.size(); ++i) {
                    LocalAddContactPtr element(view[i]);
                    (void)element->m_ll1;
                }
            }
        });
        EXPECT_EQ(countOf(vec), 1);
        for (LocalAddContact* r : records) {
            EXPECT_EQ(countOf(r), 1);
        }
    }
    EXPECT_EQ(liveAllocations(), before);
}

// -- every counted class, for a bounded time ------------------------------------

// Each run ends at its time limit or after this many rounds on each thread,
// whichever comes first; the cap keeps runs short where threads are
// serialised (Valgrind) and the time limit is never reached.
constexpr long kMaxRoundsPerThread = 2000;

std::atomic<long> g_stressRounds{0};
std::atomic<int> g_stressRuns{0};

// Prints the stress figures once the whole run is over.
class StressReport : public ::testing::Environment {
public:
    void TearDown() override {
        if (g_stressRuns.load() > 0) {
            std::printf("thread stress: %d runs on %u threads, %ld rounds\n", g_stressRuns.load(), testThreadCount(),
                        g_stressRounds.load());
        }
    }
};
[[maybe_unused]] ::testing::Environment* const g_stressReport = ::testing::AddGlobalTestEnvironment(new StressReport);

// Runs body(thread) on every thread, round after round, until the time is up.
// Every thread runs at least one round, and the time starts only once all of
// them have, so the threads overlap however few cores the machine has.
template <class Body>
void runFor(std::chrono::milliseconds duration, Body body) {
    std::atomic<bool> stop{false};
    std::atomic<long> rounds{0};
    std::atomic<unsigned> started{0};
    runOnAllThreads(
        [&](unsigned t) {
            long n = 0;
            do {
                body(t);
                if (++n == 1) {
                    ++started;
                }
            } while (!stop.load(std::memory_order_relaxed) && n < kMaxRoundsPerThread);
            rounds += n;
        },
        [&] {
            while (started.load() < testThreadCount()) {
                std::this_thread::yield();
            }
            std::this_thread::sleep_for(duration);
            stop = true;
        });
    g_stressRounds += rounds.load();
    ++g_stressRuns;
}

constexpr std::chrono::milliseconds kPerClass{25};

template <class T>
using StressEveryClass = WatchesAllocator<>;
TYPED_TEST_SUITE(StressEveryClass, AllCounted);

TYPED_TEST(StressEveryClass, SharedThroughHandlesOnEveryThread) {
    using T = TypeParam;
    const long before = liveAllocations();
    {
        zevororeza::Ptr<T> shared;
        runFor(kPerClass, [&](unsigned) { shareOnce(shared); });
        EXPECT_EQ(countOf(shared), 1);
    }
    EXPECT_EQ(liveAllocations(), before);
}

template <class C>
using StressCollections = WatchesAllocator<>;
using SomeCollections =
    ::testing::Types<CGroupDataList, CIMTextMessageList, LocalAddContactVector, CIMTextMessageVector, DB_MSGVector>;
TYPED_TEST_SUITE(StressCollections, SomeCollections);

// Every thread copies the shared collection whole (each copy counts every
// record up and down again) and reads its elements through fresh handles.
TYPED_TEST(StressCollections, CopiedAndReadOnEveryThread) {
    using C = TypeParam;
    using Element = typename C::value_type;
    const long before = liveAllocations();
    {
        zevororeza::Ptr<C> shared;
        std::vector<Element> records(8);
        for (const Element& r : records) {
            shared->push_back(r);
            shared->push_back(r);  // each record twice
        }
        runFor(kPerClass * 4, [&](unsigned) {
            zevororeza::Ptr<C> mine(shared);
            C copy(*mine);
            for (const Element& e : copy) {
                Element held(e);
                held = copy.front();
            }
        });
        EXPECT_EQ(countOf(shared), 1);
        for (const Element& r : records) {
            EXPECT_EQ(countOf(r), 3);
        }
    }
    EXPECT_EQ(liveAllocations(), before);
}

using StressPropertiesAllocations = WatchesAllocator<>;
TEST_F(StressPropertiesAllocations, InnerMapsSharedByCopiesOnEveryThread) {
    const long before = liveAllocations();
    {
        BinMapPropertiesPtr props;
        std::vector<BinStringMapPtr> inner(6);
        for (std::size_t i = 0; i < inner.size(); ++i) {
            inner[i]->m_map.emplace(ZTEXT("key"), ZTEXT("value"));
            props->m_map[zevororeza::WString(1, static_cast<zevororeza::WChar>(ZTEXT('a') + i))] = inner[i];
        }
        runFor(kPerClass * 4, [&](unsigned t) {
            BinMapProperties copy(*props);
            const BinStringMapPtr& value =
                copy.m_map.find(zevororeza::WString(1, static_cast<zevororeza::WChar>(ZTEXT('a') + t % 6)))->second;
            BinStringMapPtr held(value);
            (void)held->m_map.size();
        });
        for (const BinStringMapPtr& m : inner) {
            EXPECT_EQ(countOf(m), 2);
        }
    }
    EXPECT_EQ(liveAllocations(), before);
}

}  // namespace
}  // namespace ztest
