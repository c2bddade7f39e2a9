// The floor: the two read-modify-writes a handle copy and its destruction
// must come down to, on a count of one's own or on one count shared by
// every thread.
#include <atomic>
#include <cstdint>

#include "../kernels.h"

namespace zbench {
namespace atomic_pair {
namespace {
alignas(64) std::atomic<std::int32_t> shared{1};
}

ZBENCH_KERNEL(incrementDecrement) {
    (void)arg;
    alignas(64) static std::atomic<std::int32_t> count{1};
    for (std::size_t i = 0; i < n; ++i) {
        count.fetch_add(1, std::memory_order_seq_cst);
        keep(count.fetch_sub(1, std::memory_order_seq_cst));
    }
}

ZBENCH_KERNEL(incrementDecrementShared) {
    (void)arg;
    for (std::size_t i = 0; i < n; ++i) {
        shared.fetch_add(1, std::memory_order_seq_cst);
        keep(shared.fetch_sub(1, std::memory_order_seq_cst));
    }
}

}  // namespace atomic_pair
}  // namespace zbench
