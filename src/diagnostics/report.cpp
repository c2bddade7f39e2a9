// What the diagnostics build writes: the traps' messages, which stop the
// program, and the report of the live objects, at run time or at exit.
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <typeinfo>

#include <zevororeza/core/handle.h>  // declares the wrong-class trap

#include "graph.h"
#include "internal.h"

namespace zevororeza::diagnostics {
namespace internal {
namespace {

std::mutex g_reportMutex;  // one trap or report writes at a time
std::atomic<bool> g_trapped{false};

// Ends the process after a trap's message. Where the library's static
// destructors still run as the process ends (a Windows DLL's, on abort), the
// report at exit is left out: its objects are alive because of the trap, and
// its leak exit status would not be the process's.
[[noreturn]] void stopAfterTrap() {
    g_trapped.store(true);
    std::abort();
}

}  // namespace

void liveClassName(const CZL_ParamImpl* object, char* out, std::size_t size) {
    if (const char* name = className(registeredClass(object))) {
        std::snprintf(out, size, "%s", name);
        return;
    }
    readableTypeName(typeid(*object), out, size);
}

namespace {

// The balance of each call site of an over-released object's history, the
// trapping Release counted at its own site: the site that gave back more
// than it took comes first.
void printReleaseBalance(std::FILE* out, const History& h, void* const* frames, int n) {
    History all;
    all.events = static_cast<Event*>(std::malloc((h.size + 1) * sizeof(Event)));
    if (all.events == nullptr) {
        return;
    }
    std::memcpy(all.events, h.events, h.size * sizeof(Event));
    Event& now = all.events[h.size];
    now.frameCount = static_cast<std::uint8_t>(n);
    std::memcpy(now.frames, frames, static_cast<std::size_t>(n) * sizeof(void*));
    nameModules(now.frames, n, now.modules);
    noteCollection(now);
    now.count = -1;  // one Release more than there were references
    now.op = Op::Release;
    all.size = all.capacity = h.size + 1;
    all.dropped = h.dropped;
    std::fprintf(out, "  the same by call site, this Release included:\n");
    printHistoryBySite(out, all, true);
    std::free(all.events);
}

}  // namespace

#if defined(__GNUC__)
__attribute__((noinline))
#endif
[[noreturn]] void
trap(const char* what, const char* name, const void* object, const char* detail, const History* history, int skip,
     bool historyHelps) {
    void* frames[kFrames];
    const int n = captureStack(frames, 2 + skip);  // this function and the hook
    {
        const std::lock_guard<std::mutex> lock(g_reportMutex);
        const FrameNamesOfReport names;
        std::fprintf(stderr, "zevororeza diagnostics: %s on %s at %p: %s\n", what, name, object, detail);
        std::fprintf(stderr, "  called from:\n");
        printStack(stderr, frames, n);
        const bool hasHistory = history != nullptr && history->size != 0;
        if (hasHistory) {
            std::fprintf(stderr, "  history of the object:\n");
            printHistory(stderr, *history);
            if (std::strcmp(what, "Release") == 0) {
                printReleaseBalance(stderr, *history, frames, n);
            }
        }
        printFrameLegend(stderr);
        if (!hasHistory && historyHelps && history == nullptr && !isTraced(indexOfName(name))) {
            std::fprintf(stderr, "  set ZEVOROREZA_HISTORY=%s to see who took and dropped references\n",
                         indexOfName(name) != kUnknownClass ? name : "*");
        }
        std::fflush(stderr);
    }
    stopAfterTrap();
}

#if defined(__GNUC__)
__attribute__((noinline))
#endif
[[noreturn]] void
trapDestroyed(const char* what, const CZL_ParamImpl* object) {
    Quarantined q{nullptr, nullptr, kUnknownClass};
    const bool known = findInQuarantine(object, q);
    trap(what, known && className(q.cls) != nullptr ? className(q.cls) : "a counted object", object,
         "the object is already destroyed (its count holds the mark 0xC0000001): a pointer to it was kept past its "
         "last Release, or a Release too many came before. Hold a handle (a counted reference) for as long as the "
         "object is used, and give back only the references taken",
         known ? q.history : nullptr, 1);
}

// -- the report at exit -------------------------------------------------------------

namespace {

struct AtExit {
    ~AtExit() {
        if (g_trapped.load()) {
            return;
        }
        const bool alive = aliveTotal() != 0;
        if (alive) {
            std::fprintf(stderr, "zevororeza diagnostics: report at exit\n");
            writeReport(stderr);
        }
        // The references and cycles before the exit status, which ends the process.
        graphAtExit(stderr);
        if (alive && settings().leakExitCodeSet) {
            // As a leak checker does: the status says it, the report says why.
            std::fprintf(stderr, "zevororeza diagnostics: exiting with status %d (ZEVOROREZA_LEAK_EXITCODE)\n",
                         settings().leakExitCode);
            std::fflush(stderr);
            std::fflush(stdout);
            std::_Exit(settings().leakExitCode);
        }
        flushQuarantine();
    }
};
AtExit g_atExit;

}  // namespace
}  // namespace internal

using namespace internal;

std::size_t writeReport(std::FILE* out) noexcept {
    const std::lock_guard<std::mutex> lock(g_reportMutex);
    const FrameNamesOfReport names;
    const std::size_t alive = aliveTotal();
    std::fprintf(out, "zevororeza diagnostics: %zu counted object%s alive\n", alive, alive == 1 ? "" : "s");
    if (alive != 0) {
        std::fprintf(out, "  %-30s %10s %10s %10s %10s\n", "class", "created", "destroyed", "alive", "peak");
        for (std::size_t i = 0; i < kClassCount; ++i) {
            const ClassStats s = classStats(i);
            if (s.alive != 0) {
                std::fprintf(out, "  %-30s %10" PRIu64 " %10" PRIu64 " %10" PRIu64 " %10" PRIu64 "\n", s.name,
                             s.created, s.destroyed, s.alive, s.peakAlive);
            }
        }
    }
    const Settings& set = settings();
    bool unbalanced = false;
    const bool anyHistory = printLiveHistories(out, unbalanced);
    if (anyHistory) {
        printFrameLegend(out);
    }
    if (unbalanced) {
        std::fprintf(out,
                     "  to fix: the sites that took more references than they gave back keep these objects alive: "
                     "give each reference back where it is taken (Release, or a handle, which does it)\n");
    }
    if (alive != 0 && !set.historyOn) {
        std::fprintf(out,
                     "  to see who holds them, run again with ZEVOROREZA_HISTORY set to their classes "
                     "(comma-separated) or to *\n");
    } else if (alive != 0 && !anyHistory) {
        std::fprintf(out, "  none of them is of a class that ZEVOROREZA_HISTORY names\n");
    }
    if (historyDropped() != 0) {
        std::fprintf(out,
                     "  history: %" PRIu64 " entries dropped at the limit of %" PRIu64
                     " held at once (ZEVOROREZA_HISTORY_LIMIT)\n",
                     historyDropped(), set.historyLimit);
    }
    if (untrackedCount() != 0) {
        std::fprintf(out, "  %" PRIu64 " objects were not tracked: no memory for their records\n", untrackedCount());
    }
    std::fflush(out);
    return alive;
}

}  // namespace zevororeza::diagnostics

namespace zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS {

using namespace zevororeza::diagnostics::internal;

#if defined(__GNUC__)
__attribute__((noinline))
#endif
[[noreturn]] void
wrongClass(const char* operation, const char* expected, const char* actual, const void* object) noexcept {
    void* frames[kFrames];
    const int n = captureStack(frames, 0);
    {
        const std::lock_guard<std::mutex> lock(g_reportMutex);
        const FrameNamesOfReport names;
        std::fprintf(stderr, "zevororeza diagnostics: %s of a handle to %s given an object of class %s at %p\n",
                     operation, expected, actual, object);
        std::fprintf(stderr, "  called from:\n");
        printStack(stderr, frames, n);
        printFrameLegend(stderr);
        std::fprintf(stderr,
                     "  for an IUnknown* whose class may be another, use zevororeza::handle_cast<%sPtr>(p): "
                     "it gives an empty handle then\n",
                     expected);
        std::fflush(stderr);
    }
    stopAfterTrap();
}

}  // namespace zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS
