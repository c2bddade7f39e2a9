// Reference history of the diagnostics build, one case per process: the
// history is chosen by ZEVOROREZA_HISTORY when the process starts.
//
//   history_probe leak      plants an extra AddRef; checks the report names
//                           the class and the planting function's stack
//   history_probe all       ZEVOROREZA_HISTORY=*: only the objects alive
//                           are reported, each with its own history
//   history_probe threads   every thread adds and drops references to one
//                           traced object; the history holds each of them, or
//                           exactly the limit and counts the rest as dropped
//
// Each mode checks the report itself (written to a file through
// writeReport) and exits non-zero on a mismatch, naming it. It then leaves
// one object alive on purpose, so that the report at exit is printed too.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <zevororeza/core/diagnostics.h>
#include <zevororeza/zevororeza.h>

#include "support/threads.h"

namespace diag = zevororeza::diagnostics;

namespace {

int g_failures = 0;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "history_probe: FAILED: %s\n", what);
        ++g_failures;
    }
}

std::string report() {
    std::FILE* f = std::tmpfile();
    if (f == nullptr) {
        return {};
    }
    diag::writeReport(f);
    std::rewind(f);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) != 0;) {
        text.append(buffer, n);
    }
    std::fclose(f);
    return text;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::size_t occurrences(const std::string& text, const char* part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// A reference more than the holder ever gives back.
CIMTextMessage* g_forgotten = nullptr;

}  // namespace

// Outside the anonymous namespace and not inlined: its name is in the stacks
// on Linux, where the program exports its symbols.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
void plantExtraReference(const CIMTextMessagePtr& message) {
    g_forgotten = message;
    g_forgotten->AddRef();
}

namespace {

int leak() {
    {
        CIMTextMessagePtr kept;
        plantExtraReference(kept);
        CGroupDataPtr untraced;  // alive too, but of a class without history
        const std::string text = report();
        check(contains(text, "2 counted objects alive"), "the report counts the two live objects");
        check(contains(text, "history of CIMTextMessage at "), "the live message has its history");
        check(!contains(text, "history of CGroupData"), "CGroupData is not traced");
        check(contains(text, "CreateInstance -> count 0") && contains(text, "AddRef -> count 1") &&
                  contains(text, "AddRef -> count 2"),
              "the history shows the creation and both references");
#if !defined(_WIN32)
        check(contains(text, "plantExtraReference"), "the extra AddRef's stack names the function that made it");
#endif
    }
    const diag::ClassStats s = diag::statsOf<CIMTextMessage>();
    check(s.alive == 1 && s.created == 1 && s.destroyed == 0 && s.peakAlive == 1,
          "one message is still alive after its handle is gone");
    return g_failures;
}

int all() {
    CGroupDataPtr kept;
    CFeed* leaked = CFeed::CreateInstance();
    leaked->AddRef();
    for (int i = 0; i < 10; ++i) {
        CFeedPtr gone;  // destroyed again: its history goes with it
        CIMTextMessageVectorPtr alsoGone;
        alsoGone->push_back(CIMTextMessagePtr());
    }
    diag::flushQuarantine();  // the destroyed objects' entries go with their memory
    const std::string text = report();
    check(occurrences(text, "history of ") == 2, "exactly the two live objects have a history in the report");
    check(contains(text, "history of CGroupData at ") && contains(text, "history of CFeed at "),
          "the live CGroupData and CFeed are reported");
    const diag::HistoryStats h = diag::historyStats();
    check(h.enabled && h.dropped == 0, "history is on and nothing was dropped");
    check(h.held == 4, "only the live objects' entries are held (creation and AddRef of each)");
    kept = CGroupDataPtr(false);
    return g_failures;
}

int threads() {
    constexpr std::uint64_t kRounds = 500;
    CIMTextMessagePtr shared;
    ztest::runOnAllThreads([&](unsigned) {
        for (std::uint64_t r = 0; r < kRounds; ++r) {
            CIMTextMessagePtr copy = shared;  // one AddRef and one Release
        }
    });
    const std::uint64_t events = 2 + 2 * kRounds * ztest::testThreadCount();  // + creation and first AddRef
    const diag::HistoryStats h = diag::historyStats();
    std::printf("history: %llu events, %llu held, %llu dropped, limit %llu\n", static_cast<unsigned long long>(events),
                static_cast<unsigned long long>(h.held), static_cast<unsigned long long>(h.dropped),
                static_cast<unsigned long long>(h.limit));
    check(h.recorded == events, "every operation was seen once");
    if (h.limit >= events) {
        check(h.held == events && h.dropped == 0, "everything is held below the limit");
    } else {
        check(h.held == h.limit && h.dropped == events - h.limit, "the limit is held and the rest counted as dropped");
        plantExtraReference(shared);
        const std::string text = report();
        check(contains(text, "entries dropped"), "the report says that entries were dropped");
        return g_failures;
    }
    plantExtraReference(shared);
    const std::string text = report();
    check(occurrences(text, "AddRef -> count") == 1 + kRounds * ztest::testThreadCount() + 1,
          "the report lists every AddRef");
    return g_failures;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    int failures = 1;
    if (mode == "leak") {
        failures = leak();
    } else if (mode == "all") {
        failures = all();
    } else if (mode == "threads") {
        failures = threads();
    } else {
        std::fprintf(stderr, "usage: history_probe leak|all|threads\n");
        return 2;
    }
    std::printf("history_probe %s: %s\n", mode.c_str(), failures == 0 ? "ok" : "FAILED");
    return failures == 0 ? 0 : 1;
}
