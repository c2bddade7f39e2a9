// The reference history: each traced object's events, with the caller's
// stack, under one budget of entries for the whole process.
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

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

void printHistory(std::FILE* out, const History& h) {
    for (std::uint32_t i = 0; i < h.size; ++i) {
        const Event& e = h.events[i];
        std::fprintf(out, "    %s -> count %" PRId32 "\n", opName(e.op), e.count);
        printStack(out, e.frames, e.frameCount);
    }
    if (h.dropped != 0) {
        std::fprintf(out, "    ... and %" PRIu64 " more entries dropped (ZEVOROREZA_HISTORY_LIMIT is %" PRIu64 ")\n",
                     h.dropped, settings().historyLimit);
    }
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
