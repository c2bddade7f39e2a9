// The count under many threads: copies and drops of handles to one object from
// every thread at once, and exactly one destruction at the end.
#include <atomic>
#include <vector>

#include <gtest/gtest.h>

#include <zevororeza/zevororeza.h>

#include "support/fault_alloc.h"
#include "support/probe.h"
#include "support/threads.h"

namespace ztest {
namespace {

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
                zevororeza::Ptr<Watched> copy(shared);
                zevororeza::Ptr<Watched> other(false);
                other = copy;
                zevororeza::Ptr<Watched> moved(std::move(other));
                void* out = nullptr;
                copy->QueryInterface(IID_IUnknown, &out);
                static_cast<IUnknown*>(out)->Release();
            }
        });
        EXPECT_EQ(countOf(shared), 1);
        EXPECT_EQ(g_watchedDestroyed.load(), 0);
    }
    EXPECT_EQ(g_watchedDestroyed.load(), 1);
}

// The last references drop on different threads at once: exactly one of the
// Releases reaches zero.
TEST(ThreadsAllocTest, RacingLastReleasesDestroyOnce) {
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
TEST(ThreadsAllocTest, SharedCollectionAndRecordsKeepExactCounts) {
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

}  // namespace
}  // namespace ztest
