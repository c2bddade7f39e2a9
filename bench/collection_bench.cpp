// Collections: growth moves handles instead of counting them, and copies
// share records with one count each.
#include <benchmark/benchmark.h>

#include <zevororeza/zevororeza.h>

namespace {

void BM_VectorPushBack(benchmark::State& state) {
    LocalAddContactPtr contact;
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Starts empty on each iteration, so the time covers growth from nothing and, at the end
        // of the body, the release of all n handles.
        LocalAddContactVectorPtr vec;
        for (int i = 0; i < n; ++i) {
            vec->push_back(contact);
        }
        benchmark::DoNotOptimize(vec->size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VectorPushBack)->Range(8, 4096);

void BM_ListPushBack(benchmark::State& state) {
    CGroupDataPtr group;
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CGroupDataListPtr list;
        for (int i = 0; i < n; ++i) {
            list->push_back(group);
        }
        benchmark::DoNotOptimize(list->size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListPushBack)->Range(8, 4096);

void BM_VectorCopy(benchmark::State& state) {
    LocalAddContactVectorPtr vec;
    for (int i = 0; i < state.range(0); ++i) {
        // Each element gets a record of its own, so the copy below touches n different counts
        // rather than one count n times.
        vec->push_back(LocalAddContactPtr());
    }
    for (auto _ : state) {
        LocalAddContactVector copy(*vec);
        benchmark::DoNotOptimize(copy.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VectorCopy)->Range(8, 4096);

void BM_VectorEraseFront(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    LocalAddContactPtr contact;
    for (auto _ : state) {
        // Filling is kept out of the measurement; only the draining loop and the destruction of
        // the emptied vector are timed.
        state.PauseTiming();
        LocalAddContactVectorPtr vec;
        for (int i = 0; i < n; ++i) {
            vec->push_back(contact);
        }
        state.ResumeTiming();
        while (!vec->empty()) {
            // Erasing the first element shifts those behind it down by one, so emptying n elements
            // takes n(n-1)/2 shifts: 28 for 8, 130816 for 512.
            vec->erase(vec->begin());
        }
    }
}
BENCHMARK(BM_VectorEraseFront)->Range(8, 512);

}  // namespace
