// Cost of counting: a handle copy against the bare atomic pair it should
// compile to, and the life of a record from creation to the last release.
#include <atomic>
#include <cstdint>

#include <benchmark/benchmark.h>

#include <zevororeza/zevororeza.h>

namespace {

void BM_BareAtomicIncrementDecrement(benchmark::State& state) {
    std::atomic<std::int32_t> count{1};
    for (auto _ : state) {
        count.fetch_add(1, std::memory_order_seq_cst);
        // fetch_sub returns the value before the subtraction, so this hands over 2 while the count
        // goes back to 1 for the next iteration.
        benchmark::DoNotOptimize(count.fetch_sub(1, std::memory_order_seq_cst));
    }
}
BENCHMARK(BM_BareAtomicIncrementDecrement);

void BM_HandleCopy(benchmark::State& state) {
    CGroupDataPtr group;
    for (auto _ : state) {
        CGroupDataPtr copy(group);
        benchmark::DoNotOptimize(copy.operator->());
    }
}
BENCHMARK(BM_HandleCopy);

void BM_HandleMove(benchmark::State& state) {
    CGroupDataPtr group;
    for (auto _ : state) {
        CGroupDataPtr moved(std::move(group));
        // Gives group its record back; otherwise the next iteration would start from a moved-from
        // handle. One iteration is thus two moves.
        group = std::move(moved);
        benchmark::DoNotOptimize(group.operator->());
    }
}
BENCHMARK(BM_HandleMove);

void BM_HandleCopyContended(benchmark::State& state) {
    // Static because each thread runs this function itself and they must all reach the same
    // handle.
    static CGroupDataPtr* shared = nullptr;
    if (state.thread_index() == 0) {
        shared = new CGroupDataPtr;
    }
    // Threads wait for one another on entering and on leaving the loop, so thread 0 has set shared
    // before the first copy and deletes it after the last.
    for (auto _ : state) {
        CGroupDataPtr copy(*shared);
        benchmark::DoNotOptimize(copy.operator->());
    }
    if (state.thread_index() == 0) {
        delete shared;
    }
}
BENCHMARK(BM_HandleCopyContended)->ThreadRange(1, 8)->UseRealTime();

void BM_CreateAndRelease(benchmark::State& state) {
    for (auto _ : state) {
        CIMTextMessagePtr message;
        benchmark::DoNotOptimize(message.operator->());
    }
}
BENCHMARK(BM_CreateAndRelease);

void BM_CopyFilledMessage(benchmark::State& state) {
    CIMTextMessagePtr message;
    message->m_str1 = ZTEXT("a sender with a name longer than the small buffer");
    message->m_str2 = ZTEXT("the text of a chat message, also long enough for the heap");
    for (auto _ : state) {
        // Copies the record itself rather than its handle; the copy is destroyed in the same
        // iteration, so that is timed too.
        CIMTextMessage copy(*message);
        benchmark::DoNotOptimize(&copy);
    }
}
BENCHMARK(BM_CopyFilledMessage);

}  // namespace
