// The registry of live objects (their class and history), in sharded hash
// tables with a mutex per shard, and the quarantine that keeps destroyed
// objects' memory, a ring under one mutex.
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>

#include "internal.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZEVOROREZA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEVOROREZA_ASAN 1
#endif
#endif
#if defined(ZEVOROREZA_ASAN)
#include <sanitizer/asan_interface.h>
// The allocator's part of the sanitizers' interface, which GCC ships no
// header for (Clang's is <sanitizer/allocator_interface.h>).
extern "C" int __sanitizer_get_ownership(const volatile void* p);
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

namespace zevororeza::diagnostics {
namespace internal {
namespace {

struct Node {
    const CZL_ParamImpl* object;
    Node* next;
    History* history;
    std::uint16_t cls;
};

struct Shard {
    std::mutex mutex;
    Node** buckets = nullptr;
    std::size_t bucketCount = 0;
    std::size_t size = 0;
};

constexpr std::size_t kShards = 64;

Shard* shards() {
    static Shard all[kShards];
    return all;
}

std::size_t hashOf(const void* p) {
    const auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p) >> 4);
    return static_cast<std::size_t>(v * 0x9E3779B97F4A7C15ull >> 20);
}

Shard& shardOf(const void* p) { return shards()[hashOf(p) % kShards]; }

// Under the shard's lock.
Node** slotOf(Shard& s, const void* p) {
    if (s.bucketCount == 0) {
        return nullptr;
    }
    Node** slot = &s.buckets[(hashOf(p) / kShards) % s.bucketCount];
    while (*slot != nullptr && (*slot)->object != p) {
        slot = &(*slot)->next;
    }
    return slot;
}

void grow(Shard& s) {
    const std::size_t count = s.bucketCount == 0 ? 64 : s.bucketCount * 2;
    auto** buckets = static_cast<Node**>(std::calloc(count, sizeof(Node*)));
    if (buckets == nullptr) {
        return;  // keeps the longer chains
    }
    for (std::size_t b = 0; b < s.bucketCount; ++b) {
        for (Node* n = s.buckets[b]; n != nullptr;) {
            Node* const next = n->next;
            Node** head = &buckets[(hashOf(n->object) / kShards) % count];
            n->next = *head;
            *head = n;
            n = next;
        }
    }
    std::free(s.buckets);
    s.buckets = buckets;
    s.bucketCount = count;
}

std::atomic<std::uint64_t> g_untracked{0};  // objects the registry had no memory for

}  // namespace

void registerObject(const CZL_ParamImpl* object, std::uint16_t cls, History* history) {
    auto* node = static_cast<Node*>(std::malloc(sizeof(Node)));
    if (node == nullptr) {
        g_untracked.fetch_add(1);
        freeHistory(history);
        return;
    }
    node->object = object;
    node->history = history;
    node->cls = cls;
    Shard& s = shardOf(object);
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (s.size >= s.bucketCount) {
        grow(s);
    }
    if (s.bucketCount == 0) {
        std::free(node);
        g_untracked.fetch_add(1);
        freeHistory(history);
        return;
    }
    Node** head = &s.buckets[(hashOf(object) / kShards) % s.bucketCount];
    node->next = *head;
    *head = node;
    ++s.size;
}

bool unregisterObject(const CZL_ParamImpl* object, std::uint16_t& cls, History*& history) {
    Shard& s = shardOf(object);
    const std::lock_guard<std::mutex> lock(s.mutex);
    Node** slot = slotOf(s, object);
    if (slot == nullptr || *slot == nullptr) {
        return false;
    }
    Node* const node = *slot;
    *slot = node->next;
    --s.size;
    cls = node->cls;
    history = node->history;
    std::free(node);
    return true;
}

std::uint16_t registeredClass(const CZL_ParamImpl* object) {
    Shard& s = shardOf(object);
    const std::lock_guard<std::mutex> lock(s.mutex);
    Node** slot = slotOf(s, object);
    return slot != nullptr && *slot != nullptr ? (*slot)->cls : kUnknownClass;
}

History* liveHistory(const CZL_ParamImpl* object) {
    Shard& s = shardOf(object);
    const std::lock_guard<std::mutex> lock(s.mutex);
    Node** slot = slotOf(s, object);
    return slot != nullptr && *slot != nullptr ? (*slot)->history : nullptr;
}

void recordEvent(const CZL_ParamImpl* object, const Event& e) {
    Shard& s = shardOf(object);
    const std::lock_guard<std::mutex> lock(s.mutex);
    Node** slot = slotOf(s, object);
    if (slot == nullptr || *slot == nullptr || (*slot)->history == nullptr) {
        return;  // not traced, or destroyed by another thread's last Release meanwhile
    }
    append(*(*slot)->history, e);
}

bool printLiveHistories(std::FILE* out, bool& unbalanced) {
    bool anyHistory = false;
    unbalanced = false;
    for (std::size_t i = 0; i < kShards; ++i) {
        Shard& s = shards()[i];
        const std::lock_guard<std::mutex> shardLock(s.mutex);
        for (std::size_t b = 0; b < s.bucketCount; ++b) {
            for (const Node* n = s.buckets[b]; n != nullptr; n = n->next) {
                if (n->history == nullptr) {
                    continue;
                }
                anyHistory = true;
                std::fprintf(out, "  history of %s at %p, count %" PRId32 " now:\n",
                             className(n->cls) != nullptr ? className(n->cls) : "a counted object",
                             static_cast<const void*>(n->object), n->object->m_refCount.load());
                unbalanced = printHistoryBySite(out, *n->history) || unbalanced;
            }
        }
    }
    return anyHistory;
}

std::uint64_t untrackedCount() { return g_untracked.load(); }

void forEachLive(void (*visit)(const CZL_ParamImpl* object, std::uint16_t cls, void* context), void* context) {
    for (std::size_t i = 0; i < kShards; ++i) {
        Shard& s = shards()[i];
        const std::lock_guard<std::mutex> shardLock(s.mutex);
        for (std::size_t b = 0; b < s.bucketCount; ++b) {
            for (const Node* n = s.buckets[b]; n != nullptr; n = n->next) {
                visit(n->object, n->cls, context);
            }
        }
    }
}

// -- quarantine -------------------------------------------------------------------

namespace {

struct Quarantine {
    std::mutex mutex;
    Quarantined* ring = nullptr;
    std::size_t capacity = 0;
    std::size_t first = 0;
    std::size_t size = 0;
    bool allocated = false;  // the ring was asked for
};

Quarantine& quarantine() {
    static Quarantine q;
    return q;
}

// The ring, once: as large as asked, or, without the memory for it, the
// largest that can be had, which the warning says.
void allocateRing(Quarantine& q, std::size_t asked) {
    q.allocated = true;
    for (std::size_t n = asked; n != 0; n /= 2) {
        q.ring = static_cast<Quarantined*>(std::calloc(n, sizeof(Quarantined)));
        if (q.ring != nullptr) {
            q.capacity = n;
            break;
        }
    }
    if (q.capacity != asked) {
        std::fprintf(stderr,
                     "zevororeza diagnostics: no memory for a quarantine of %zu destroyed objects: %zu are kept%s\n",
                     asked, q.capacity, q.capacity == 0 ? ", so a use after the last Release is not trapped" : "");
    }
}

// Built with AddressSanitizer, the fields of a quarantined object are
// poisoned, so that ASan reports a read or write through a pointer kept after
// the last Release, as it would of freed memory; the counted base (the vtable
// pointer and the count) stays readable, for the traps of AddRef and Release.
void poisonFields(CZL_ParamImpl* object, bool poison) {
#if defined(ZEVOROREZA_ASAN)
    if (__sanitizer_get_ownership(object) == 0) {
        return;  // not an allocation of its own: nothing to poison
    }
    // The derived class's fields may begin in the base's tail padding, right
    // after the count.
    char* const base = reinterpret_cast<char*>(object);
    const std::size_t kept =
        static_cast<std::size_t>(reinterpret_cast<char*>(&object->m_refCount) - base) + sizeof object->m_refCount;
    const std::size_t size = __sanitizer_get_allocated_size(object);
    if (size > kept) {
        if (poison) {
            ASAN_POISON_MEMORY_REGION(base + kept, size - kept);
        } else {
            ASAN_UNPOISON_MEMORY_REGION(base + kept, size - kept);
        }
    }
#else
    static_cast<void>(object);
    static_cast<void>(poison);
#endif
}

void release(Quarantined& q) {
    poisonFields(q.object, false);
    ::operator delete(static_cast<void*>(q.object));
    freeHistory(q.history);
}

}  // namespace

void putInQuarantine(const Quarantined& entry) {
    poisonFields(entry.object, true);
    Quarantine& q = quarantine();
    Quarantined evicted{nullptr, nullptr, kUnknownClass};
    {
        const std::lock_guard<std::mutex> lock(q.mutex);
        if (q.ring == nullptr && !q.allocated && settings().quarantine != 0) {
            allocateRing(q, settings().quarantine);
        }
        if (q.capacity == 0) {
            evicted = entry;
        } else {
            if (q.size == q.capacity) {
                evicted = q.ring[q.first];
                q.first = (q.first + 1) % q.capacity;
                --q.size;
            }
            q.ring[(q.first + q.size) % q.capacity] = entry;
            ++q.size;
        }
    }
    if (evicted.object != nullptr) {
        release(evicted);
    }
}

bool findInQuarantine(const void* object, Quarantined& found) {
    Quarantine& q = quarantine();
    const std::lock_guard<std::mutex> lock(q.mutex);
    for (std::size_t i = 0; i < q.size; ++i) {
        const Quarantined& e = q.ring[(q.first + i) % q.capacity];
        if (e.object == object) {
            found = e;
            return true;
        }
    }
    return false;
}

}  // namespace internal

using namespace internal;

std::size_t flushQuarantine() noexcept {
    Quarantine& q = quarantine();
    std::size_t freed = 0;
    for (;;) {
        Quarantined e{nullptr, nullptr, kUnknownClass};
        {
            const std::lock_guard<std::mutex> lock(q.mutex);
            if (q.size == 0) {
                return freed;
            }
            e = q.ring[q.first];
            q.first = (q.first + 1) % q.capacity;
            --q.size;
        }
        release(e);
        ++freed;
    }
}

}  // namespace zevororeza::diagnostics
