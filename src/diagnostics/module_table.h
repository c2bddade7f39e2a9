// The table of the modules that the frames of histories were found in,
// shared by the ELF and Windows stack code. Each event names the modules of
// its frames, so the lookup of a module already in the table takes no lock:
// an entry is written under the mutex before the count that covers it is
// published, and never changes after, so a reader that loads the count may
// read every entry below it. Only adding a module locks.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "internal.h"

namespace zevororeza::diagnostics::internal {

// Module: a plain record of one loaded module. Slots: how many recently
// found entries are remembered, by the hash a caller gives.
template <class Module, std::uint16_t Capacity, std::size_t Slots>
class ModuleTable {
    static_assert(Capacity < kNoModule, "an index must not be kNoModule");

public:
    // The index of the entry that same() accepts, or, when there is none,
    // of a new one that make(entry) fills in (false: none was made);
    // kNoModule when the table is full or make() fails.
    template <class Same, class Make>
    std::uint16_t findOrAdd(std::size_t hash, const Same& same, const Make& make) noexcept {
        std::uint16_t index = find(hash, same);
        if (index != kNoModule) {
            return index;
        }
        const std::lock_guard<std::mutex> lock(mutex_);
        index = find(hash, same);  // another thread may have added it meanwhile
        if (index != kNoModule) {
            return index;
        }
        const std::uint16_t n = count_.load(std::memory_order_relaxed);
        if (n == Capacity || !make(table_[n])) {
            return kNoModule;
        }
        count_.store(static_cast<std::uint16_t>(n + 1), std::memory_order_release);
        remember(hash, n);
        return n;
    }

    // A copy of entry index; false for kNoModule or an index not in the table.
    bool at(std::uint16_t index, Module& out) const noexcept {
        if (index >= count_.load(std::memory_order_acquire)) {
            return false;
        }
        out = table_[index];
        return true;
    }

private:
    template <class Same>
    std::uint16_t find(std::size_t hash, const Same& same) noexcept {
        const std::uint16_t n = count_.load(std::memory_order_acquire);
        // A remembered index past n was published after that load: not read.
        const std::uint16_t hint = recent_[hash % Slots].load(std::memory_order_relaxed);
        if (hint != 0 && hint <= n && same(table_[hint - 1])) {
            return static_cast<std::uint16_t>(hint - 1);
        }
        for (std::uint16_t i = 0; i < n; ++i) {
            if (same(table_[i])) {
                remember(hash, i);
                return i;
            }
        }
        return kNoModule;
    }

    void remember(std::size_t hash, std::uint16_t index) noexcept {
        recent_[hash % Slots].store(static_cast<std::uint16_t>(index + 1), std::memory_order_relaxed);
    }

    std::mutex mutex_;  // one addition at a time
    Module table_[Capacity] = {};
    std::atomic<std::uint16_t> count_{0};
    std::atomic<std::uint16_t> recent_[Slots] = {};  // index + 1; 0 for none
};

}  // namespace zevororeza::diagnostics::internal
