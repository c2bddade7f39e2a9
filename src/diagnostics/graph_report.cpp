// The text reports read from the graph of live objects: the references into
// a module, the references to objects of unloaded modules, the objects held
// from outside the graph and those leaked in cycles; and at exit, those
// reports and the graph file ZEVOROREZA_GRAPH names.
#include <zevororeza/core/diagnostics.h>

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "graph_dot.h"
#include "graph_model.h"

namespace zevororeza::diagnostics {
namespace internal {
namespace {

void printHolder(std::FILE* out, const Graph& g, const Edge& e) {
    const Node& from = g.nodes[e.from];
    std::fprintf(out, "%s@%p %s", nameOf(from), static_cast<const void*>(from.key), e.label);
}

// -- the reports ---------------------------------------------------------------------------

constexpr std::size_t kListed = 20;  // lines per part of a report; the rest are counted

// Lists the items i in [0, n) that take(i) selects, the first kListed of
// them each on a line of its own after indent (print(i) writes the rest of
// the line), the others counted on a last line. With out null, only counts.
// Returns how many were selected.
template <class Take, class Print>
std::size_t listCapped(std::FILE* out, const char* indent, std::size_t n, Take take, Print print) {
    std::size_t found = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!take(i)) {
            continue;
        }
        if (out != nullptr && found < kListed) {
            std::fputs(indent, out);
            print(i);
            std::fputc('\n', out);
        }
        ++found;
    }
    if (out != nullptr && found > kListed) {
        std::fprintf(out, "%s... and %zu more\n", indent, found - kListed);
    }
    return found;
}

void noMemory(std::FILE* out) {
    std::fprintf(out, "zevororeza diagnostics: no memory for the graph of live objects\n");
}

// The references to objects whose code is in module; listed when out is
// not null.
std::size_t referencesInto(std::FILE* out, const Graph& g, const Module& module) {
    Module library{};
    const bool libraryKnown = moduleOf(reinterpret_cast<const void*>(&visitorOf), library);
    return listCapped(
        out, "  ", g.edges.size,
        [&](std::size_t i) {
            const Edge& e = g.edges[i];
            Module m{};
            // A live counted object's code is the library's.
            return e.to != kNone ? libraryKnown && library.base == module.base
                                 : moduleOf(vtableOf(e.target), m) && m.base == module.base;
        },
        [&](std::size_t i) {
            char target[384];
            describeTarget(g, g.edges[i], target, sizeof target, false);
            printHolder(out, g, g.edges[i]);
            std::fprintf(out, " -> %s", target);
        });
}

std::size_t unloadedReferences(std::FILE* out, const Graph& g) {
    const auto unloaded = [&](std::size_t i) {
        Module m{};
        return g.edges[i].to == kNone && !moduleOf(vtableOf(g.edges[i].target), m);
    };
    const std::size_t count = listCapped(nullptr, "", g.edges.size, unloaded, [](std::size_t) {});
    if (count == 0) {
        return 0;
    }
    std::fprintf(out,
                 "zevororeza diagnostics: %zu reference%s to objects whose module is no longer loaded "
                 "(unloaded while they were held; releasing them would run code that is gone):\n",
                 count, count == 1 ? "" : "s");
    return listCapped(out, "  ", g.edges.size, unloaded, [&](std::size_t i) {
        char target[384];
        describeTarget(g, g.edges[i], target, sizeof target);
        printHolder(out, g, g.edges[i]);
        std::fprintf(out, " -> %s", target);
    });
}

void printNode(std::FILE* out, const Node& v) {
    std::fprintf(out, "%s@%p", nameOf(v), static_cast<const void*>(v.key));
}

// Prints the cycle through `start`: the shortest way back to it along the
// edges of its component (all InCycle and reachable from each other).
void printCycle(std::FILE* out, const Graph& g, std::uint32_t start, Array<std::uint32_t>& via) {
    const std::size_t n = g.nodes.size;
    Array<std::uint32_t> queue;
    if (!via.assign(n, kNone)) {
        return;
    }
    // A breadth-first search from start over InCycle nodes: it may enter
    // other cycles that start reaches, but only start's own component leads
    // back to it, so the first edge into start closes the shortest cycle.
    std::uint32_t closing = kNone;
    queue.push(start);
    for (std::size_t head = 0; head < queue.size && closing == kNone && !queue.failed; ++head) {
        const Node& v = g.nodes[queue[head]];
        for (std::uint32_t e = v.firstEdge; e < v.firstEdge + v.edgeCount; ++e) {
            const std::uint32_t w = g.edges[e].to;
            if (w == start) {
                closing = e;
                break;
            }
            if (w != kNone && g.nodes[w].state == State::InCycle && via[w] == kNone) {
                via[w] = e;
                queue.push(w);
            }
        }
    }
    if (closing == kNone) {
        return;
    }
    // The path, walked back from the closing edge, then printed forwards.
    Array<std::uint32_t> path;
    for (std::uint32_t e = closing;; e = via[g.edges[e].from]) {
        path.push(e);
        if (g.edges[e].from == start || path.failed) {
            break;
        }
    }
    std::fprintf(out, "    cycle: ");
    printNode(out, g.nodes[start]);
    for (std::size_t i = path.size; i-- > 0;) {
        const Edge& e = g.edges[path[i]];
        std::fprintf(out, " %s -> ", e.label);
        printNode(out, g.nodes[e.to]);
    }
    std::fprintf(out, "\n");
}

std::size_t cyclesReport(std::FILE* out, const Graph& g) {
    std::size_t held = 0, reachable = 0, inCycle = 0, byCycle = 0, unheld = 0, short_ = 0;
    for (std::size_t i = 0; i < g.nodes.size; ++i) {
        const Node& v = g.nodes[i];
        held += v.state == State::HeldOutside;
        reachable += v.state == State::Reachable;
        inCycle += v.state == State::InCycle;
        byCycle += v.state == State::HeldByCycle;
        unheld += v.state == State::Unheld;
        short_ += static_cast<std::int64_t>(v.count) < static_cast<std::int64_t>(v.internal);
    }
    std::fprintf(
        out, "zevororeza diagnostics: references among %zu live object%s (%zu found in their fields and elements)\n",
        g.nodes.size, g.nodes.size == 1 ? "" : "s", g.edges.size);
    if (held != 0) {
        std::fprintf(out, "  held from outside (handles, pointers or a missing Release): %zu object%s", held,
                     held == 1 ? "" : "s");
        std::fprintf(out, reachable != 0 ? ", and %zu more through them\n" : "\n", reachable);
        listCapped(
            out, "    ", g.nodes.size, [&](std::size_t i) { return g.nodes[i].state == State::HeldOutside; },
            [&](std::size_t i) {
                const Node& v = g.nodes[i];
                printNode(out, v);
                std::fprintf(out, " count %" PRId32 ", %" PRIu32 " from live objects: %" PRId64 " from outside",
                             v.count, v.internal, static_cast<std::int64_t>(v.count) - v.internal);
            });
    }
    if (inCycle + byCycle != 0) {
        std::fprintf(out, "  leaked in cycles (held only from inside the graph): %zu object%s in %zu cycle%s", inCycle,
                     inCycle == 1 ? "" : "s", g.cycles.size, g.cycles.size == 1 ? "" : "s");
        std::fprintf(out, byCycle != 0 ? ", and %zu more held by them\n" : "\n", byCycle);
        Array<std::uint32_t> via;
        for (std::size_t c = 0; c < g.cycles.size && c < kListed; ++c) {
            printCycle(out, g, g.cycles[c], via);
        }
        if (g.cycles.size > kListed) {
            std::fprintf(out, "    ... and %zu more cycles\n", g.cycles.size - kListed);
        }
        listCapped(
            out, "    ", g.nodes.size, [&](std::size_t i) { return g.nodes[i].state == State::HeldByCycle; },
            [&](std::size_t i) {
                std::fprintf(out, "held by a cycle: ");
                printNode(out, g.nodes[i]);
                std::fprintf(out, ", through ");
                printHolder(out, g, g.edges[g.nodes[i].parentEdge]);
            });
        std::fprintf(out,
                     "    to fix: clear one reference of each cycle (set the field to null, or remove the element) "
                     "before the last handle from outside goes%s\n",
                     settings().historyOn ? "" : "; ZEVOROREZA_HISTORY=<class> shows who took each reference");
    }
    if (short_ != 0) {
        std::fprintf(out,
                     "  counts below the references found (a Release too many, or a reference stored without "
                     "AddRef): %zu object%s\n",
                     short_, short_ == 1 ? "" : "s");
        listCapped(
            out, "    ", g.nodes.size,
            [&](std::size_t i) {
                return static_cast<std::int64_t>(g.nodes[i].count) < static_cast<std::int64_t>(g.nodes[i].internal);
            },
            [&](std::size_t i) {
                printNode(out, g.nodes[i]);
                std::fprintf(out, " count %" PRId32 ", %" PRIu32 " references to it in live objects", g.nodes[i].count,
                             g.nodes[i].internal);
            });
    }
    if (unheld != 0) {
        std::fprintf(out,
                     "  held by nothing alive (count 0, or held only by objects that nothing holds): %zu object%s\n",
                     unheld, unheld == 1 ? "" : "s");
    }
    return inCycle + byCycle;
}

}  // namespace

void graphAtExit(std::FILE* out) {
    const std::lock_guard<std::mutex> lock(g_graphMutex);
    if (aliveTotal() != 0) {
        Graph g;
        build(g);
        if (g.failed()) {
            noMemory(out);
        } else {
            unloadedReferences(out, g);
            cyclesReport(out, g);
        }
    }
    const char* path = std::getenv("ZEVOROREZA_GRAPH");
    if (path != nullptr && path[0] == '\0') {
        std::fprintf(out, "zevororeza diagnostics: ZEVOROREZA_GRAPH is \"\", not a file name: no graph is written\n");
    } else if (path != nullptr) {
        std::size_t nodes = 0;
        char reason[256];
        if (writeGraphLocked(path, &nodes, reason, sizeof reason)) {
            std::fprintf(out, "zevororeza diagnostics: graph of %zu live object%s written to ", nodes,
                         nodes == 1 ? "" : "s");
            printQuoted(out, path);
            std::fputc('\n', out);
        } else {
            std::fprintf(out, "zevororeza diagnostics: cannot write the graph of live objects to ");
            printQuoted(out, path);
            std::fprintf(out, ": %s\n", reason);
        }
    }
    std::fflush(out);
}

}  // namespace internal

using namespace internal;

std::size_t reportReferencesInto(const void* addressInModule, std::FILE* out) noexcept {
    const std::lock_guard<std::mutex> lock(g_graphMutex);
    Module module{};
    if (!moduleOf(addressInModule, module)) {
        std::fprintf(out, "zevororeza diagnostics: no module is loaded at %p\n", addressInModule);
        std::fflush(out);
        return 0;
    }
    Graph g;
    build(g);
    if (g.failed()) {
        noMemory(out);
        std::fflush(out);
        return 0;
    }
    const std::size_t count = referencesInto(nullptr, g, module);
    std::fprintf(out, "zevororeza diagnostics: %zu reference%s from live objects into ", count, count == 1 ? "" : "s");
    printQuoted(out, module.path);
    std::fprintf(out, "%s\n", count != 0 ? ": it must stay loaded while they are held" : "");
    referencesInto(out, g, module);
    std::fflush(out);
    return count;
}

std::size_t reportCycles(std::FILE* out) noexcept {
    const std::lock_guard<std::mutex> lock(g_graphMutex);
    Graph g;
    build(g);
    if (g.failed()) {
        noMemory(out);
        std::fflush(out);
        return 0;
    }
    const std::size_t leaked = cyclesReport(out, g);
    std::fflush(out);
    return leaked;
}

}  // namespace zevororeza::diagnostics
