// The reference history: each traced object's events, with the caller's
// stack, under one budget of entries for the whole process.
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "internal.h"

namespace zevororeza::diagnostics {
namespace internal {
namespace {

std::atomic<std::uint64_t> g_historyHeld{0};
std::atomic<std::uint64_t> g_historyRecorded{0};
std::atomic<std::uint64_t> g_historyDropped{0};

const char* opName(Op op) {
    switch (op) {
    case Op::Create:
        return "CreateInstance";
    case Op::AddRef:
        return "AddRef";
    case Op::Release:
        return "Release";
    case Op::HandOver:
        return "handed over";
    }
    return "?";
}

// The collection of an event, as "CGroupDataList@0x...".
void collectionName(const Event& e, char* out, std::size_t size) {
    const char* const name = className(e.collectionClass);
    std::snprintf(out, size, "%s@%p", name != nullptr ? name : "a collection", e.collection);
}

}  // namespace

void append(History& h, const Event& e) {
    g_historyRecorded.fetch_add(1);
    std::uint64_t held = g_historyHeld.load();
    do {
        if (held >= settings().historyLimit) {
            ++h.dropped;
            g_historyDropped.fetch_add(1);
            return;
        }
    } while (!g_historyHeld.compare_exchange_weak(held, held + 1));
    if (h.size == h.capacity) {
        const std::uint32_t capacity = h.capacity == 0 ? 8 : h.capacity * 2;
        void* grown = std::realloc(h.events, capacity * sizeof(Event));
        if (grown == nullptr) {
            g_historyHeld.fetch_sub(1);
            ++h.dropped;
            g_historyDropped.fetch_add(1);
            return;
        }
        h.events = static_cast<Event*>(grown);
        h.capacity = capacity;
    }
    h.events[h.size++] = e;
}

void freeHistory(History* h) {
    if (h == nullptr) {
        return;
    }
    g_historyHeld.fetch_sub(h->size);
    std::free(h->events);
    std::free(h);
}

void printStack(std::FILE* out, void* const* frames, int n) {
    for (int i = 0; i < n; ++i) {
        printFrame(out, i, frames[i]);
    }
}

namespace {

// An event's line in the order of the history: the operation, whose it is
// when a collection's, and the count after it.
void printEventLine(std::FILE* out, const Event& e) {
    char collection[300];
    if (e.collection != nullptr) {
        collectionName(e, collection, sizeof collection);
    }
    if (e.op == Op::HandOver) {
        std::fprintf(out, "    handed over to %s (a handle moved in, no count change) -> count %" PRId32 "\n",
                     collection, e.count);
    } else if (e.collection != nullptr) {
        std::fprintf(out, "    %s by %s -> count %" PRId32 "\n", opName(e.op), collection, e.count);
    } else {
        std::fprintf(out, "    %s -> count %" PRId32 "\n", opName(e.op), e.count);
    }
}

void printEventStack(std::FILE* out, const Event& e) {
    for (int i = 0; i < e.frameCount; ++i) {
        printFrame(out, i, e.frames[i], e.modules[i]);
    }
}

void printDropped(std::FILE* out, const History& h) {
    if (h.dropped != 0) {
        std::fprintf(out, "    ... and %" PRIu64 " more entries dropped (ZEVOROREZA_HISTORY_LIMIT is %" PRIu64 ")\n",
                     h.dropped, settings().historyLimit);
    }
}

// Whether frames are the library's, remembered by pc for one report: the
// events of a history share most of their frames.
struct LibraryFrames {
    struct Slot {
        void* pc;
        std::uint16_t module;
        bool inLibrary;
    };
    static constexpr std::size_t kSlots = 4096;
    Slot* slots = static_cast<Slot*>(std::calloc(kSlots, sizeof(Slot)));

    ~LibraryFrames() { std::free(slots); }
    bool operator()(void* pc, std::uint16_t module) {
        if (slots == nullptr) {
            return inLibrary(pc, module);
        }
        Slot& s = slots[(reinterpret_cast<std::uintptr_t>(pc) >> 2) % kSlots];
        if (s.pc != pc || s.module != module) {
            s = Slot{pc, module, inLibrary(pc, module)};
        }
        return s.inLibrary;
    }
};

// The frame of an event that names its call site: the first outside the
// library (the library's own frames are the handles' and collections' code
// that counted on the caller's behalf).
int siteFrame(const Event& e, LibraryFrames& library) {
    for (int i = 0; i < e.frameCount; ++i) {
        if (!library(e.frames[i], e.modules[i])) {
            return i;
        }
    }
    return 0;
}

// What an entry does to its site's balance.
enum class Role : std::uint8_t {
    Took,  // an AddRef
    GaveBack,  // a Release
    TookOver,  // a collection took over its caller's reference (+1 for the collection)
    HandedOver,  // ...which its caller gave (-1 for the caller)
};

bool givesBack(Role r) { return r == Role::GaveBack || r == Role::HandedOver; }

// One AddRef or Release of the history, with where it was made: a call site,
// or a collection whose own operation made it. A hand-over is two entries,
// one of each.
struct Entry {
    const void* site;  // the start of the call site's function, or its pc when that is unknown
    void* pc;  // the call site's frame
    const void* collection;  // the collection whose own reference it is; null for a call site's
    std::uint32_t event;
    std::uint16_t module;
    std::uint16_t collectionClass;
    std::uint8_t frame;  // of the call site
    Role role;
    bool byFunction;  // site is a function's start
};

// Whether a and b have the same call site: the same function, or, when the
// function is not known (no symbol for it), the same callers below it: the
// AddRef and the Release of one handle in one call of a function have the
// same frames from the function's caller on.
int compareSites(const History& h, const Entry& a, const Entry& b) {
    if (a.collection != nullptr || b.collection != nullptr) {
        // A collection is a site of its own, after the call sites.
        if (a.collection == nullptr || b.collection == nullptr) {
            return a.collection == nullptr ? -1 : 1;
        }
        if (a.collection != b.collection) {
            return std::less<const void*>()(a.collection, b.collection) ? -1 : 1;
        }
        return a.collectionClass == b.collectionClass ? 0 : a.collectionClass < b.collectionClass ? -1 : 1;
    }
    if (a.module != b.module || a.byFunction != b.byFunction) {
        return a.module != b.module ? (a.module < b.module ? -1 : 1) : (a.byFunction ? -1 : 1);
    }
    if (a.byFunction) {
        return a.site == b.site ? 0 : std::less<const void*>()(a.site, b.site) ? -1 : 1;
    }
    const Event& ea = h.events[a.event];
    const Event& eb = h.events[b.event];
    for (int i = a.frame + 1, j = b.frame + 1;; ++i, ++j) {
        if (i == ea.frameCount || j == eb.frameCount) {
            return i == ea.frameCount && j == eb.frameCount ? 0 : i == ea.frameCount ? -1 : 1;
        }
        if (ea.frames[i] != eb.frames[j]) {
            return std::less<void*>()(ea.frames[i], eb.frames[j]) ? -1 : 1;
        }
    }
}

template <class T, class Less>
void sortBy(T* items, std::size_t n, Less less) {
    // Shell sort with Knuth's gaps (1, 4, 13, ...): no operator new, no
    // recursion, and about n^1.5 comparisons at worst.
    std::size_t first = 1;
    while (first < n / 3) {
        first = 3 * first + 1;
    }
    for (std::size_t gap = first; gap > 0; gap /= 3) {
        for (std::size_t i = gap; i < n; ++i) {
            T item = items[i];
            std::size_t j = i;
            for (; j >= gap && less(item, items[j - gap]); j -= gap) {
                items[j] = items[j - gap];
            }
            items[j] = item;
        }
    }
}

struct Site {
    std::uint32_t first;  // its first event
    std::uint32_t begin, end;  // its entries, in order of (op, pc)
    std::uint32_t addRefs, releases;
};

// What an entry did, as a run of them prints it.
void roleName(const Entry& entry, const Event& e, char* out, std::size_t size) {
    switch (entry.role) {
    case Role::Took:
    case Role::GaveBack:
        std::snprintf(out, size, "%s", opName(e.op));
        return;
    case Role::TookOver:
        std::snprintf(out, size, "took over its caller's reference (a handle moved in, no count change)");
        return;
    case Role::HandedOver: {
        char collection[300];
        collectionName(e, collection, sizeof collection);
        std::snprintf(out, size, "handed over to %s (a handle moved in, no count change)", collection);
        return;
    }
    }
}

// The events of one operation at one pc of a site: their number and the
// stack of the first.
void printPcRuns(std::FILE* out, const History& h, const Entry* entries, const Site& site) {
    char what[400];
    for (std::uint32_t i = site.begin; i < site.end;) {
        const Event& first = h.events[entries[i].event];
        roleName(entries[i], first, what, sizeof what);
        std::uint32_t j = i;
        std::int32_t low = first.count;
        std::int32_t high = first.count;
        while (j < site.end && entries[j].pc == entries[i].pc && entries[j].role == entries[i].role) {
            const std::int32_t c = h.events[entries[j].event].count;
            low = c < low ? c : low;
            high = c > high ? c : high;
            ++j;
        }
        if (j - i == 1) {
            std::fprintf(out, "      %s -> count %" PRId32 "\n", what, first.count);
        } else {
            std::fprintf(out, "      %s x%" PRIu32 " -> counts %" PRId32 " to %" PRId32 "\n", what, j - i, low, high);
        }
        printEventStack(out, first);
        i = j;
    }
}

// The name of a site: its function, or its frame and the caller's.
void siteLabel(const History& h, const Entry& e, char* label, std::size_t size) {
    siteOf(e.pc, e.module, label, size);
    const Event& event = h.events[e.event];
    if (!e.byFunction && e.frame + 1 < event.frameCount) {
        char caller[256];
        siteOf(event.frames[e.frame + 1], event.modules[e.frame + 1], caller, sizeof caller);
        const std::size_t used = std::strlen(label);
        std::snprintf(label + used, size - used, ", called from %s", caller);
    }
}

// The name of a collection's site, with what its balance says: the
// collection holds the element still (so it is alive itself, and whoever
// keeps it is the culprit), or it gave back references that its caller put
// into its elements directly.
void collectionLabel(const History& h, const Entry& e, const Site& s, char* label, std::size_t size) {
    char collection[300];
    collectionName(h.events[e.event], collection, sizeof collection);
    if (s.addRefs == s.releases) {
        std::snprintf(label, size,
                      "%s (its own references: taken by its push_back, insert and copies, given back when it "
                      "releases the element)",
                      collection);
    } else if (s.addRefs > s.releases) {
        std::snprintf(label, size,
                      "%s (its own references: it still holds the element, so it is alive itself; whoever keeps "
                      "the collection keeps this reference, see the collection's own report)",
                      collection);
    } else {
        std::snprintf(label, size,
                      "%s (it gave back more than its own operations took: an element put in through "
                      "getCollection() or an element's assignment brought a reference taken at another site)",
                      collection);
    }
}

}  // namespace

void printHistory(std::FILE* out, const History& h) {
    for (std::uint32_t i = 0; i < h.size; ++i) {
        const Event& e = h.events[i];
        printEventLine(out, e);
        printEventStack(out, e);
    }
    printDropped(out, h);
}

bool printHistoryBySite(std::FILE* out, const History& h, bool gaveBackMoreFirst) {
    // Two entries at most per event (a hand-over).
    auto* entries = static_cast<Entry*>(std::malloc((2 * std::size_t{h.size} + 1) * sizeof(Entry)));
    auto* sites = static_cast<Site*>(std::malloc((2 * std::size_t{h.size} + 1) * sizeof(Site)));
    if (entries == nullptr || sites == nullptr) {
        std::free(entries);
        std::free(sites);
        printHistory(out, h);
        return false;
    }
    std::uint32_t n = 0;
    LibraryFrames library;
    for (std::uint32_t i = 0; i < h.size; ++i) {
        const Event& e = h.events[i];
        if (e.op == Op::Create) {
            std::fprintf(out, "    %s -> count %" PRId32 "\n", opName(e.op), e.count);
            printEventStack(out, e);
        } else if (e.frameCount != 0 || e.collection != nullptr) {
            const int f = e.frameCount != 0 ? siteFrame(e, library) : 0;
            void* const pc = e.frameCount != 0 ? e.frames[f] : nullptr;
            const std::uint16_t module = e.frameCount != 0 ? e.modules[f] : kNoModule;
            const auto frame = static_cast<std::uint8_t>(f);
            const bool atCaller = e.collection == nullptr || e.op == Op::HandOver;
            if (atCaller && e.frameCount != 0) {
                const Role role = e.op == Op::HandOver ? Role::HandedOver
                                  : e.op == Op::AddRef ? Role::Took
                                                       : Role::GaveBack;
                entries[n++] = Entry{nullptr, pc, nullptr, i, module, kUnknownClass, frame, role, false};
            }
            if (e.collection != nullptr) {
                const Role role = e.op == Op::HandOver ? Role::TookOver
                                  : e.op == Op::AddRef ? Role::Took
                                                       : Role::GaveBack;
                entries[n++] = Entry{e.collection, pc, e.collection, i, module, e.collectionClass, frame, role, true};
            }
        }
    }
    // Each distinct pc named once (a lookup of the module's symbols), then
    // the entries of a site gathered.
    const std::less<const void*> before;
    sortBy(entries, n, [&](const Entry& a, const Entry& b) {
        return a.module != b.module ? a.module < b.module : a.pc != b.pc ? before(a.pc, b.pc) : a.event < b.event;
    });
    char label[512];
    for (std::uint32_t i = 0; i < n; ++i) {
        Entry& e = entries[i];
        if (e.collection != nullptr) {
            continue;  // its site is the collection
        }
        const bool again = i > 0 && entries[i - 1].collection == nullptr && e.pc == entries[i - 1].pc &&
                           e.module == entries[i - 1].module;
        e.site = again ? entries[i - 1].site : siteOf(e.pc, e.module, label, sizeof label);
        e.byFunction = e.site != e.pc;  // a return address is never a function's start
        const Event& event = h.events[e.event];
        const int next = e.frame + 1;
        if (!e.byFunction && next < event.frameCount && event.modules[next] == e.module) {
            // An unnamed frame called by a named function of its own module is
            // that function's helper (a local function, the module's outlined
            // copy of a handle's code): the site is the function's, so that
            // its Releases pair with the AddRefs the function made.
            const void* caller = siteOf(event.frames[next], e.module, label, sizeof label);
            if (caller != event.frames[next]) {
                e.site = caller;
                e.pc = event.frames[next];
                e.frame = static_cast<std::uint8_t>(next);
                e.byFunction = true;
            }
        }
    }
    sortBy(entries, n, [&](const Entry& a, const Entry& b) {
        if (const int c = compareSites(h, a, b)) {
            return c < 0;
        }
        return a.role != b.role ? a.role < b.role : a.pc != b.pc ? before(a.pc, b.pc) : a.event < b.event;
    });
    std::uint32_t siteCount = 0;
    for (std::uint32_t i = 0; i < n;) {
        Site s{entries[i].event, i, i, 0, 0};
        for (; s.end < n && compareSites(h, entries[s.end], entries[i]) == 0; ++s.end) {
            const Entry& e = entries[s.end];
            s.first = e.event < s.first ? e.event : s.first;
            ++(givesBack(e.role) ? s.releases : s.addRefs);
        }
        i = s.end;
        sites[siteCount++] = s;
    }
    sortBy(sites, siteCount, [](const Site& a, const Site& b) { return a.first < b.first; });
    // The unbalanced sites first: of a leak, those that kept references (one
    // of them holds the extra one); of an over-release, those that gave back
    // references they did not take.
    bool unbalancedAny = false;
    for (int pass = 0; pass < 2; ++pass) {
        bool any = false;
        for (std::uint32_t i = 0; i < siteCount; ++i) {
            const Site& s = sites[i];
            const bool unbalanced = gaveBackMoreFirst ? s.releases > s.addRefs : s.addRefs > s.releases;
            if (unbalanced != (pass == 0)) {
                continue;
            }
            if (!any) {
                std::fprintf(out, pass == 1           ? "    the other sites:\n"
                                  : gaveBackMoreFirst ? "    sites that gave back more references than they took:\n"
                                                      : "    sites that took more references than they gave back:\n");
                any = true;
                unbalancedAny = unbalancedAny || pass == 0;
            }
            if (entries[s.begin].collection != nullptr) {
                collectionLabel(h, entries[s.begin], s, label, sizeof label);
            } else {
                siteLabel(h, entries[s.begin], label, sizeof label);
            }
            std::fprintf(out, "    +%" PRIu32 " -%" PRIu32 " at %s\n", s.addRefs, s.releases, label);
            printPcRuns(out, h, entries, s);
        }
    }
    std::free(entries);
    std::free(sites);
    printDropped(out, h);
    return unbalancedAny;
}

std::uint64_t historyDropped() { return g_historyDropped.load(); }

}  // namespace internal

using namespace internal;

HistoryStats historyStats() noexcept {
    HistoryStats h;
    h.enabled = settings().historyOn;
    h.held = g_historyHeld.load();
    h.recorded = g_historyRecorded.load();
    h.dropped = g_historyDropped.load();
    h.limit = settings().historyLimit;
    return h;
}

}  // namespace zevororeza::diagnostics
