// The graph of live objects as graph.cpp builds it from a snapshot of the
// registry: one node per live object, one edge per reference its fields or
// elements hold, each node marked by what holds it. The text reports
// (graph_report.cpp) and the dot writer (graph_dot.cpp) read it; it knows
// neither of them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

#include "graph.h"

namespace zevororeza::diagnostics::internal {

// -- the graph -------------------------------------------------------------------------

// A growing array of trivially copyable elements in malloc'd memory, as all
// of this build's bookkeeping is; `failed` once memory ran out.
template <class T>
struct Array {
    static_assert(std::is_trivially_copyable_v<T>, "the array moves its elements with realloc");
    T* data = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;
    bool failed = false;

    Array() = default;
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;
    ~Array() { std::free(data); }

    bool reserve(std::size_t n) {
        if (n <= capacity) {
            return true;
        }
        auto* grown = static_cast<T*>(std::realloc(data, n * sizeof(T)));
        if (grown == nullptr) {
            failed = true;
            return false;
        }
        data = grown;
        capacity = n;
        return true;
    }
    // Sized n, every element v.
    bool assign(std::size_t n, const T& v) {
        if (!reserve(n == 0 ? 1 : n)) {
            return false;
        }
        std::fill(data, data + n, v);
        size = n;
        return true;
    }
    void push(const T& v) {
        if (size == capacity && !reserve(capacity == 0 ? 64 : capacity * 2)) {
            return;
        }
        data[size++] = v;
    }
    T& operator[](std::size_t i) { return data[i]; }
    const T& operator[](std::size_t i) const { return data[i]; }
};

enum class State : std::uint8_t {
    Unseen,
    HeldOutside,  // its count exceeds the references found in live objects
    Reachable,  // held through an object held from outside
    InCycle,  // on a cycle that nothing outside holds
    HeldByCycle,  // held through such a cycle
    Unheld,  // none of these: count 0, or fewer counts than references
};

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

struct Node {
    const CZL_ParamImpl* object;
    const IUnknown* key;  // the object as the references see it
    std::int32_t count;
    std::uint32_t firstEdge;
    std::uint32_t edgeCount;
    std::uint32_t internal;  // edges into it from live objects
    std::uint32_t parentEdge;  // the edge it was reached through, kNone for none
    std::uint16_t cls;
    State state;
};

struct Edge {
    const IUnknown* target;
    std::uint32_t from;
    std::uint32_t to;  // a node, or kNone: not a live counted object
    char label[96];  // the field and the subscript
};

struct Graph {
    Array<Node> nodes;
    Array<Edge> edges;
    Array<std::uint32_t> cycles;  // the start of each cycle nothing outside holds
    bool failed() const { return nodes.failed || edges.failed || cycles.failed; }
};

// Fills g from the live objects: nodes sorted by address, their edges, each
// node's state and the cycles. g.failed() once memory ran out.
void build(Graph& g);

// -- names ------------------------------------------------------------------------------

// A live counted object's class name, "a counted object" for one unknown.
const char* nameOf(const Node& v);
const void* vtableOf(const IUnknown* object);
// What an edge references: Class@address for a live counted object, or the
// class and module of another object, or that its module is gone.
void describeTarget(const Graph& g, const Edge& e, char* out, std::size_t size, bool withModule = true);

}  // namespace zevororeza::diagnostics::internal
