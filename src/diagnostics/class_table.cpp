// The counted classes (the class lists of the public headers), the class of
// a type, and the statistics of each class.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <zevororeza/core/class_name.h>

#include "internal.h"
#include "peak.h"

namespace zevororeza::diagnostics {
namespace internal {

namespace {

// name into out; a name cut short ends in "..." to say so.
void copyName(const char* name, char* out, std::size_t size) {
    if (static_cast<std::size_t>(std::snprintf(out, size, "%s", name)) >= size && size > 3) {
        std::memcpy(out + size - 4, "...", 4);
    }
}

}  // namespace

void readableTypeName(const std::type_info& type, char* out, std::size_t size) {
    const zevororeza::detail::DemangledName name(type);
    char full[1024];
    zevororeza::detail::userClassName(name.view(), full, sizeof full);
    copyName(full, out, size);
}

void counterpartName(char* name, std::size_t size) {
    char renamed[1024];
    zevororeza::detail::userClassName(name, renamed, sizeof renamed);
    copyName(renamed, name, size);
}

std::uint16_t indexOfName(const char* name) noexcept {
    for (std::size_t i = 0; i < kClassCount; ++i) {
        if (std::strcmp(kClassNames[i], name) == 0) {
            return static_cast<std::uint16_t>(i);
        }
    }
    return kUnknownClass;
}

const char* className(std::uint16_t cls) { return cls < kClassCount ? kClassNames[cls] : nullptr; }

// -- statistics ------------------------------------------------------------------

namespace {

struct Counters {
    std::atomic<std::uint64_t> created{0};
    std::atomic<std::uint64_t> destroyed{0};
    std::atomic<std::uint64_t> alive{0};
    std::atomic<std::uint64_t> peak{0};
};
Counters g_counters[kClassCount];  // constant-initialised: ready before any static constructor runs

}  // namespace

void countCreated(std::uint16_t cls) noexcept {
    if (cls >= kClassCount) {
        return;
    }
    Counters& c = g_counters[cls];
    c.created.fetch_add(1);
    const std::uint64_t now = c.alive.fetch_add(1) + 1;
    raisePeak(c.peak, now);
}

void countDestroyed(std::uint16_t cls) noexcept {
    if (cls >= kClassCount) {
        return;
    }
    g_counters[cls].destroyed.fetch_add(1);
    g_counters[cls].alive.fetch_sub(1);
}

std::size_t aliveTotal() {
    std::uint64_t total = 0;
    for (const Counters& c : g_counters) {
        total += c.alive.load();
    }
    return static_cast<std::size_t>(total);
}

}  // namespace internal

using namespace internal;

// -- the library's own calls ----------------------------------------------------------

namespace {

// The index of type in the list, by its type information.
template <class... T>
std::uint16_t indexIn(const std::type_info& type, TypeList<T...>) noexcept {
    std::uint16_t index = 0;
    std::uint16_t found = kUnknownClass;
    (static_cast<void>(found == kUnknownClass && type == typeid(T) ? found = index : ++index), ...);
    return found;
}

}  // namespace

std::uint16_t detail::classIndexOf(const std::type_info& type) noexcept { return indexIn(type, CountedClasses{}); }

// -- the run-time interface ------------------------------------------------------------

std::size_t classCount() noexcept { return kClassCount; }

ClassStats classStats(std::size_t index) noexcept {
    ClassStats s;
    if (index >= kClassCount) {
        return s;
    }
    const Counters& c = g_counters[index];
    s.name = kClassNames[index];
    s.created = c.created.load();
    s.destroyed = c.destroyed.load();
    s.alive = c.alive.load();
    s.peakAlive = c.peak.load();
    return s;
}

ClassStats classStats(const char* name) noexcept {
    return name != nullptr ? classStats(indexOfName(name)) : ClassStats{};
}

ClassStats classStats(const std::type_info& type) noexcept { return classStats(detail::classIndexOf(type)); }

}  // namespace zevororeza::diagnostics
