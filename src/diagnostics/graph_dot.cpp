// The graph of live objects in Graphviz's dot format: a node per live
// counted object, an ellipse per other object referenced, an edge per
// reference, coloured by what holds each node.
#include <zevororeza/core/diagnostics.h>

#include <cerrno>
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "graph_dot.h"

namespace zevororeza::diagnostics {
namespace internal {
namespace {

// Writes s inside a dot string: quotes and backslashes escaped.
void writeEscaped(std::FILE* out, const char* s) {
    for (; *s != '\0'; ++s) {
        if (*s == '"' || *s == '\\') {
            std::fputc('\\', out);
        }
        std::fputc(*s, out);
    }
}

const char* styleOf(State s) {
    switch (s) {
    case State::HeldOutside:
        return ", style=bold, color=blue";
    case State::InCycle:
    case State::HeldByCycle:
        return ", color=red";
    case State::Unheld:
        return ", style=dashed";
    default:
        return "";
    }
}

void writeDot(std::FILE* out, const Graph& g) {
    std::fprintf(out,
                 "// zevororeza diagnostics: the graph of %zu live counted object%s.\n"
                 "// Blue: held from outside the graph; red: leaked in a cycle, or held by one;\n"
                 "// ellipses: objects that are not counted here (of the caller's modules).\n"
                 "digraph zevororeza {\n"
                 "  node [shape=box, fontname=\"monospace\"];\n"
                 "  edge [fontname=\"monospace\"];\n",
                 g.nodes.size, g.nodes.size == 1 ? "" : "s");
    for (std::size_t i = 0; i < g.nodes.size; ++i) {
        const Node& v = g.nodes[i];
        std::fprintf(out, "  \"%p\" [label=\"", static_cast<const void*>(v.key));
        writeEscaped(out, nameOf(v));
        std::fprintf(out, "@%p\\ncount %" PRId32 "\"%s];\n", static_cast<const void*>(v.key), v.count,
                     styleOf(v.state));
    }
    // The other objects referenced, each once: the first edge to each names it.
    for (std::size_t i = 0; i < g.edges.size; ++i) {
        const Edge& e = g.edges[i];
        bool first = e.to == kNone;
        for (std::size_t j = 0; first && j < i; ++j) {
            first = g.edges[j].target != e.target;
        }
        if (!first) {
            continue;
        }
        char target[384];
        describeTarget(g, e, target, sizeof target);
        std::fprintf(out, "  \"%p\" [shape=ellipse, label=\"", static_cast<const void*>(e.target));
        writeEscaped(out, target);
        std::fprintf(out, "\"];\n");
    }
    for (std::size_t i = 0; i < g.edges.size; ++i) {
        const Edge& e = g.edges[i];
        std::fprintf(out, "  \"%p\" -> \"%p\" [label=\"", static_cast<const void*>(g.nodes[e.from].key),
                     static_cast<const void*>(e.target));
        writeEscaped(out, e.label);
        std::fprintf(out, "\"];\n");
    }
    std::fprintf(out, "}\n");
}

}  // namespace

std::mutex g_graphMutex;  // one walk of the graph at a time

// Writes the graph to path; false, with the reason, when it cannot.
bool writeGraphLocked(const char* path, std::size_t* nodes, char* reason, std::size_t size) {
    Graph g;
    build(g);
    if (g.failed()) {
        std::snprintf(reason, size, "no memory for the graph");
        return false;
    }
    std::FILE* out = openGraphFile(path, reason, size);  // binary: the same bytes on every platform
    if (out == nullptr) {
        return false;
    }
    writeDot(out, g);
    *nodes = g.nodes.size;
    // A full disk shows at the flush or the close: the first failure's reason.
    errno = 0;
    bool written = std::fflush(out) == 0 && std::ferror(out) == 0;
    int error = errno;
    if (std::fclose(out) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        std::snprintf(reason, size, "%s", std::strerror(error != 0 ? error : EIO));
    }
    return written;
}

}  // namespace internal

using namespace internal;

bool writeGraph(const char* path) noexcept {
    if (path == nullptr) {
        return false;
    }
    const std::lock_guard<std::mutex> lock(g_graphMutex);
    std::size_t nodes = 0;
    char reason[256];
    return writeGraphLocked(path, &nodes, reason, sizeof reason);
}

}  // namespace zevororeza::diagnostics
