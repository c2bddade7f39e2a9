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
    }
    return "?";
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

// One AddRef or Release of the history, with where it was made.
struct Entry {
    const void* site;  // the start of the call site's function, or its pc when that is unknown
    void* pc;  // the call site's frame
    std::uint32_t event;
    std::uint16_t module;
    std::uint8_t frame;  // of the call site
    bool byFunction;  // site is a function's start
};

// Whether a and b have the same call site: the same function, or, when the
// function is not known (no symbol for it), the same callers below it: the
// AddRef and the Release of one handle in one call of a function have the
// same frames from the function's caller on.
int compareSites(const History& h, const Entry& a, const Entry& b) {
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

// The events of one operation at one pc of a site: their number and the
// stack of the first.
void printPcRuns(std::FILE* out, const History& h, const Entry* entries, const Site& site) {
    for (std::uint32_t i = site.begin; i < site.end;) {
        const Event& first = h.events[entries[i].event];
        std::uint32_t j = i;
        std::int32_t low = first.count;
        std::int32_t high = first.count;
        while (j < site.end && entries[j].pc == entries[i].pc && h.events[entries[j].event].op == first.op) {
            const std::int32_t c = h.events[entries[j].event].count;
            low = c < low ? c : low;
            high = c > high ? c : high;
            ++j;
        }
        if (j - i == 1) {
            std::fprintf(out, "      %s -> count %" PRId32 "\n", opName(first.op), first.count);
        } else {
            std::fprintf(out, "      %s x%" PRIu32 " -> counts %" PRId32 " to %" PRId32 "\n", opName(first.op), j - i,
                         low, high);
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

}  // namespace

void printHistory(std::FILE* out, const History& h) {
    for (std::uint32_t i = 0; i < h.size; ++i) {
        const Event& e = h.events[i];
        std::fprintf(out, "    %s -> count %" PRId32 "\n", opName(e.op), e.count);
        printEventStack(out, e);
    }
    printDropped(out, h);
}

void printHistoryBySite(std::FILE* out, const History& h, bool gaveBackMoreFirst) {
    auto* entries = static_cast<Entry*>(std::malloc((h.size + 1) * sizeof(Entry)));
    auto* sites = static_cast<Site*>(std::malloc((h.size + 1) * sizeof(Site)));
    if (entries == nullptr || sites == nullptr) {
        std::free(entries);
        std::free(sites);
        printHistory(out, h);
        return;
    }
    std::uint32_t n = 0;
    LibraryFrames library;
    for (std::uint32_t i = 0; i < h.size; ++i) {
        const Event& e = h.events[i];
        if (e.op == Op::Create) {
            std::fprintf(out, "    %s -> count %" PRId32 "\n", opName(e.op), e.count);
            printEventStack(out, e);
        } else if (e.frameCount != 0) {
            const int f = siteFrame(e, library);
            entries[n++] = Entry{nullptr, e.frames[f], i, e.modules[f], static_cast<std::uint8_t>(f), false};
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
        const bool again = i > 0 && e.pc == entries[i - 1].pc && e.module == entries[i - 1].module;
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
        const Op oa = h.events[a.event].op;
        const Op ob = h.events[b.event].op;
        return oa != ob ? oa < ob : a.pc != b.pc ? before(a.pc, b.pc) : a.event < b.event;
    });
    std::uint32_t siteCount = 0;
    for (std::uint32_t i = 0; i < n;) {
        Site s{entries[i].event, i, i, 0, 0};
        for (; s.end < n && compareSites(h, entries[s.end], entries[i]) == 0; ++s.end) {
            const Entry& e = entries[s.end];
            s.first = e.event < s.first ? e.event : s.first;
            ++(h.events[e.event].op == Op::AddRef ? s.addRefs : s.releases);
        }
        i = s.end;
        sites[siteCount++] = s;
    }
    sortBy(sites, siteCount, [](const Site& a, const Site& b) { return a.first < b.first; });
    // The unbalanced sites first: of a leak, those that kept references (one
    // of them holds the extra one); of an over-release, those that gave back
    // references they did not take.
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
            }
            siteLabel(h, entries[s.begin], label, sizeof label);
            std::fprintf(out, "    +%" PRIu32 " -%" PRIu32 " at %s\n", s.addRefs, s.releases, label);
            printPcRuns(out, h, entries, s);
        }
    }
    std::free(entries);
    std::free(sites);
    printDropped(out, h);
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
