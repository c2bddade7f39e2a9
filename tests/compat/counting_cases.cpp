// The counting cases that client code of every release relies on, written
// to the interface of the oldest release still supported, so that the same
// source builds against its headers and against today's. tests/compat/mix.sh
// runs it in each mix of client headers and library.
#include <atomic>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

#include <zevororeza/zevororeza.h>

namespace {

int g_failures = 0;

#define CHECK_EQ(actual, expected)                                                                           \
    do {                                                                                                     \
        const long long a_ = static_cast<long long>(actual), e_ = static_cast<long long>(expected);          \
        if (a_ != e_) {                                                                                      \
            std::fprintf(stderr, "%s:%d: %s is %lld, expected %lld\n", __FILE__, __LINE__, #actual, a_, e_); \
            ++g_failures;                                                                                    \
        }                                                                                                    \
    } while (0)

template <class T>
long long countOf(T* p) {
    return p->m_refCount.load();
}

void rawCounting() {
    CGroupData* raw = CGroupData::CreateInstance();
    CHECK_EQ(countOf(raw), 0);
    CHECK_EQ(raw->AddRef(), 1u);
    CHECK_EQ(raw->AddRef(), 2u);
    CHECK_EQ(raw->Release(), 1u);
    void* out = nullptr;
    CHECK_EQ(raw->QueryInterface(IID_IUnknown, &out), S_OK);
    CHECK_EQ(countOf(raw), 2);
    static_cast<IUnknown*>(out)->Release();
    CHECK_EQ(raw->Release(), 0u);  // the last reference: destroyed
    TradeItem direct;  // count 0: Release goes below zero and destroys nothing
    CHECK_EQ(direct.Release(), 0xFFFFFFFFu);
    direct.m_refCount.store(0);
}

void handles() {
    CGroupDataPtr a;
    CHECK_EQ(countOf(a.operator->()), 1);
    {
        CGroupDataPtr b = a;
        CHECK_EQ(countOf(a.operator->()), 2);
        CGroupDataPtr c(std::move(b));
        CHECK_EQ(countOf(a.operator->()), 2);
        CGroupData* raw = c.Detach();
        CHECK_EQ(countOf(raw), 2);
        c.Attach(raw);
    }
    CHECK_EQ(countOf(a.operator->()), 1);
    CGroupDataPtr made(true);
    CHECK_EQ(countOf(made.operator->()), 1);
    a = made;
    CHECK_EQ(countOf(made.operator->()), 2);
    a = CGroupDataPtr(false);
    CHECK_EQ(countOf(made.operator->()), 1);
}

void collections() {
    CIMTextMessagePtr m;
    {
        CIMTextMessageVectorPtr v;
        CHECK_EQ(countOf(v.operator->()), 1);
        for (int i = 0; i < 40; ++i) {
            v->push_back(m);  // in place and through the library's growth
        }
        CHECK_EQ(countOf(m.operator->()), 41);
        v->erase(v->begin());
        CHECK_EQ(countOf(m.operator->()), 40);
        CIMTextMessageVectorPtr copy;
        *copy = *v;
        CHECK_EQ(countOf(m.operator->()), 79);
        copy->clear();
        CHECK_EQ(countOf(m.operator->()), 40);
    }
    CHECK_EQ(countOf(m.operator->()), 1);
    CGroupDataPtr g;
    {
        CGroupDataListPtr list;
        list->push_back(g);
        list->push_back(g);
        CHECK_EQ(countOf(g.operator->()), 3);
        list->pop_front();
        CHECK_EQ(countOf(g.operator->()), 2);
        CGroupDataListPtr other;
        *other = *list;
        CHECK_EQ(countOf(g.operator->()), 3);
    }
    CHECK_EQ(countOf(g.operator->()), 1);
}

// Copies on several threads at once, then last references dropped on two
// threads at once: each object is held once by each of them.
void threads() {
    constexpr int kThreads = 4, kRounds = 20000, kObjects = 1000;
    CIMTextMessagePtr shared;
    std::vector<CIMTextMessagePtr> first(kObjects), second(first);
    std::atomic<bool> go{false};
    std::vector<std::thread> pool;
    for (int t = 0; t < kThreads; ++t) {
        pool.emplace_back([&, t] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            for (int i = 0; i < kRounds; ++i) {
                CIMTextMessagePtr copy(shared);
                CIMTextMessagePtr again = copy;
            }
            if (t < 2) {
                for (CIMTextMessagePtr& h : t == 0 ? first : second) {
                    h = CIMTextMessagePtr(false);
                }
            }
        });
    }
    CHECK_EQ(countOf(second.front().operator->()), 2);
    go.store(true);
    for (auto& th : pool) {
        th.join();
    }
    CHECK_EQ(countOf(shared.operator->()), 1);
}

}  // namespace

int main() {
    rawCounting();
    handles();
    collections();
    threads();
    if (g_failures != 0) {
        std::fprintf(stderr, "counting cases: %d failed\n", g_failures);
        return 1;
    }
    std::printf("counting cases: all passed\n");
    return 0;
}
