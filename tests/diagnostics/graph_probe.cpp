// The graph of live objects, one case per process, as a user meets it at
// exit:
//
//   graph_probe unload        loads graph_plugin, which stores an object of
//                             its own in a record's m_sp1; checks that
//                             reportReferencesInto names the record and the
//                             field, then unloads the plugin anyway: the
//                             report at exit names the reference left behind
//   graph_probe cycle <file>  leaks a cycle (a vector holding a sub-user
//                             whose m_sp1 holds the vector), a record held by
//                             the cycle, and a list held from outside by an
//                             extra AddRef; checks reportCycles and the graph
//                             written to <file>, and leaves them for the
//                             report at exit
//   graph_probe too_large     (POSIX) leaves an object alive with a limit on
//                             the size of the files it writes: the graph file
//                             at exit (ZEVOROREZA_GRAPH) cannot be written,
//                             and the report says why
//
// Each mode prints "graph_probe: FAILED" and exits non-zero on a mismatch.
#include <cstdio>
#include <cstring>
#include <string>

#include <zevororeza/core/diagnostics.h>
#include <zevororeza/zevororeza.h>

#if !defined(_WIN32)
#include <sys/resource.h>

#include <csignal>
#endif

#include "support/probe_program.h"
#include "support/text.h"

namespace diag = zevororeza::diagnostics;
using ztest::contains;
using ztest::format;

namespace {

ztest::Checks check("graph_probe", stdout);

// What report(f) writes, in text and copied to stdout for the test's log;
// returns report's result.
template <class Report>
std::size_t captured(Report report, std::string& text) {
    const std::size_t result = ztest::written(report, text);
    std::fputs(text.c_str(), stdout);
    return result;
}

// -- unload -----------------------------------------------------------------------------

using Attach = void (*)(IMSubUser*);

int unloadCase() {
    ztest::Plugin plugin(GRAPH_PLUGIN_PATH);
    if (!plugin) {
        std::printf("graph_probe: FAILED: cannot load %s\n", GRAPH_PLUGIN_PATH);
        return 1;
    }
    const auto attach = plugin.entry<Attach>("graph_plugin_attach");
    if (attach == nullptr) {
        std::printf("graph_probe: FAILED: %s lacks graph_plugin_attach\n", GRAPH_PLUGIN_PATH);
        return 1;
    }
    IMSubUserPtr user;
    attach(user);
    const void* const inPlugin = reinterpret_cast<const void*>(attach);

    std::string text;
    const std::size_t into = captured([&](std::FILE* f) { return diag::reportReferencesInto(inPlugin, f); }, text);
    check(into == 1, "one reference into the plugin");
    check(contains(text,
                   format("IMSubUser@%p m_sp1 -> PluginPeer@%p\n", static_cast<IMSubUser*>(user), user->m_sp1.get())),
          "the report names the record, the field and the plugin's class");
    // The program itself holds nothing the records reference.
    check(
        captured([](std::FILE* f) { return diag::reportReferencesInto(reinterpret_cast<const void*>(&unloadCase), f); },
                 text) == 0,
        "no reference into the program");

    // Unloaded while referenced: the record is left alive (releasing it would
    // run the plugin's Release, which is gone) for the report at exit.
    user.Detach();
    check(plugin.unload(), "the plugin unloads");
    std::printf("graph_probe: unloaded the plugin, its object still referenced\n");
    return check.failures() == 0 ? 0 : 1;
}

// The reference into the unloaded plugin given back anyway: its Release
// would run code that is gone, so it traps, naming the class and module.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
void dropAfterUnload(IMSubUser* user) {
    user->m_sp1 = nullptr;
#if defined(__GNUC__)
    __asm__ __volatile__("");  // no tail call: this frame stays in the stack
#endif
}

int releaseAfterUnloadCase() {
    ztest::Plugin plugin(GRAPH_PLUGIN_PATH);
    const auto attach = plugin ? plugin.entry<Attach>("graph_plugin_attach") : nullptr;
    if (attach == nullptr) {
        std::printf("graph_probe: FAILED: cannot load %s with graph_plugin_attach\n", GRAPH_PLUGIN_PATH);
        return 1;
    }
    IMSubUserPtr user;
    attach(user);
    check(plugin.unload(), "the plugin unloads");
    dropAfterUnload(user);
    std::printf("graph_probe: FAILED: the Release into the unloaded plugin returned\n");
    return 1;
}

// -- cycle --------------------------------------------------------------------------------

int cycleCase(const char* path) {
    IMSubUserVectorPtr users;
    IMSubUserPtr member;
    IMSubUserPtr passenger;  // held by the cycle, not on it
    users->push_back(member);
    users->push_back(passenger);
    IMSubUserVector* const vector = users;
    member->m_sp1 = static_cast<IUnknown*>(vector);

    TradeOrderListPtr orders;
    TradeOrderPtr order;
    orders->m_list.push_back(order);
    TradeOrderList* const list = orders;
    list->AddRef();  // planted: the missing Release

    const auto cycles = [](std::FILE* f) { return diag::reportCycles(f); };
    std::string text;
    const std::size_t leakedBefore = captured(cycles, text);
    check(leakedBefore == 0, "nothing leaked while the handles hold the objects");

    const IMSubUser* const on = member;
    const IMSubUser* const held = passenger;
    const TradeOrder* const ordered = order;
    users = IMSubUserVectorPtr(nullptr);
    member = IMSubUserPtr(nullptr);
    passenger = IMSubUserPtr(nullptr);
    orders = TradeOrderListPtr(nullptr);
    order = TradeOrderPtr(nullptr);

    const std::size_t leaked = captured(cycles, text);
    check(leaked == 3, "the cycle's two objects and the one it holds are leaked");
    check(contains(text, format("cycle: IMSubUserVector@%p [0] -> IMSubUser@%p m_sp1 -> IMSubUserVector@%p\n", vector,
                                on, vector)),
          "the cycle's path");
    check(contains(text, format("held by a cycle: IMSubUser@%p, through IMSubUserVector@%p [1]\n", held, vector)),
          "the object the cycle holds");
    check(contains(text, format("TradeOrderList@%p count 1, 0 from live objects: 1 from outside\n", list)),
          "the list held from outside");
    check(
        contains(text, "held from outside (handles, pointers or a missing Release): 1 object, and 1 more through them"),
        "the order is held through the list");

    check(diag::writeGraph(path), "the graph is written");
    const std::string dot = ztest::readFile(path);
    check(contains(dot, format("\"%p\" -> \"%p\" [label=\"m_sp1\"];\n", on, vector)), "the graph's m_sp1 edge");
    check(contains(dot, format("\"%p\" -> \"%p\" [label=\"[1]\"];\n", vector, held)), "the graph's [1] edge");
    check(contains(dot, format("\"%p\" -> \"%p\" [label=\"m_list[0]\"];\n", list, ordered)), "the graph's m_list edge");
    check(
        contains(dot, format("\"%p\" [label=\"TradeOrderList@%p\\ncount 1\", style=bold, color=blue];\n", list, list)),
        "the graph's node held from outside");
    check(!diag::writeGraph("/nonexistent-directory/graph.dot"), "an unwritable path is refused");
    return check.failures() == 0 ? 0 : 1;
}

#if !defined(_WIN32)
// A pipe, not a file, carries the report: the limit stops the graph file only.
int tooLargeCase() {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    const rlimit limit{64, 64};
    check(setrlimit(RLIMIT_FSIZE, &limit) == 0, "the limit on file sizes is set");
    CGroupDataPtr leaked;
    leaked->AddRef();
    return check.failures() == 0 ? 0 : 1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);  // in order with the report at exit, on stderr
    if (argc >= 2 && std::strcmp(argv[1], "unload") == 0) {
        return unloadCase();
    }
    if (argc >= 2 && std::strcmp(argv[1], "release_after_unload") == 0) {
        return releaseAfterUnloadCase();
    }
    if (argc >= 3 && std::strcmp(argv[1], "cycle") == 0) {
        return cycleCase(argv[2]);
    }
#if !defined(_WIN32)
    if (argc >= 2 && std::strcmp(argv[1], "too_large") == 0) {
        return tooLargeCase();
    }
#endif
    std::printf("usage: graph_probe unload | release_after_unload | cycle <file> | too_large\n");
    return 2;
}
