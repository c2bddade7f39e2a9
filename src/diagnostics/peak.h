// Raising a peak that many threads raise at once: a value replaces the peak
// only if it is higher, and a higher value that another thread stored
// meanwhile is never overwritten by a lower one (a load, a comparison and a
// plain store would lose it).
#pragma once

#include <atomic>
#include <cstdint>

namespace zevororeza::diagnostics::internal {

inline void raisePeak(std::atomic<std::uint64_t>& peak, std::uint64_t value) noexcept {
    std::uint64_t seen = peak.load();
    while (seen < value && !peak.compare_exchange_weak(seen, value)) {
    }
}

}  // namespace zevororeza::diagnostics::internal
