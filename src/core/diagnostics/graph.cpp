// The graph of live objects and what is read from it: the references into a
// module, the objects held from outside the graph and those leaked in
// cycles, and the graph itself in Graphviz's dot format.
//
// The graph is built from a snapshot of the registry: one node per live
// object, one edge per reference that its fields or elements hold (the
// visitors below, one per class, written over the field tables). An object's
// count minus the edges into it is what is held from outside the graph
// (handles, plain pointers, a missing Release); what those objects reach is
// held through them, and what is left is held only from inside cycles, as a
// cycle collector's trial deletion finds it. Building it is linear in the
// objects and edges but for the sort of the nodes.
#include <zevororeza/zevororeza.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "graph.h"

namespace zevororeza::diagnostics {
namespace internal {
namespace {

// -- the visitors of references, by the kind of field ---------------------------------

template <class T>
const IUnknown* pointerOf(const Ptr<T>& handle) {
    const T* const p = handle;
    return p;
}

void visitField(ReferenceSink& sink, const char* field, const InterfaceRef& ref) {
    if (const IUnknown* p = ref.get()) {
        sink.reference(field, "", p);
    }
}

template <class T>
void visitField(ReferenceSink& sink, const char* field, const Ptr<T>& handle) {
    if (const IUnknown* p = pointerOf(handle)) {
        sink.reference(field, "", p);
    }
}

template <class Sequence>
void visitSequence(ReferenceSink& sink, const char* field, const Sequence& handles) {
    std::size_t i = 0;
    for (const auto& handle : handles) {
        if (const IUnknown* p = pointerOf(handle)) {
            char subscript[32];
            std::snprintf(subscript, sizeof subscript, "[%zu]", i);
            sink.reference(field, subscript, p);
        }
        ++i;
    }
}

template <class T, class A>
void visitField(ReferenceSink& sink, const char* field, const std::list<Ptr<T>, A>& handles) {
    visitSequence(sink, field, handles);
}

template <class T, class A>
void visitField(ReferenceSink& sink, const char* field, const std::vector<Ptr<T>, A>& handles) {
    visitSequence(sink, field, handles);
}

// A map's key as a subscript: ["key"], printable ASCII as it is, the rest
// escaped. A key cut short says so and gives its length and a hash of it
// all (32-bit FNV-1a), so that two keys cut alike still read apart:
// ["abc"...(30 units, hash 1A2B3C4D)].
void quoteKey(const WString& key, char* out, std::size_t size) {
    constexpr std::size_t kShown = 24;
    std::uint32_t hash = 2166136261u;
    for (const WChar unit : key) {
        hash = (hash ^ static_cast<std::uint16_t>(unit)) * 16777619u;
    }
    char mark[64];
    const auto markLength = static_cast<std::size_t>(
        std::snprintf(mark, sizeof mark, "\"...(%zu units, hash %08" PRIX32 ")]", key.size(), hash));
    std::size_t n = static_cast<std::size_t>(std::snprintf(out, size, "[\""));
    std::size_t i = 0;
    for (; i < key.size() && i < kShown; ++i) {
        const auto c = static_cast<std::uint32_t>(key[i]);
        char unit[8];
        const auto written = static_cast<std::size_t>(c >= 0x20 && c < 0x7F && c != '"' && c != '\\'
                                                          ? std::snprintf(unit, sizeof unit, "%c", static_cast<char>(c))
                                                          : std::snprintf(unit, sizeof unit, "\\u%04" PRIX32, c));
        // Room for the unit and what follows it: the end of the key, or the mark.
        const std::size_t after = i + 1 == key.size() ? sizeof "\"]" : markLength + 1;
        if (n + written + after > size) {
            break;
        }
        std::memcpy(out + n, unit, written);
        n += written;
    }
    std::snprintf(out + n, size - n, "%s", i < key.size() ? mark : "\"]");
}

template <class T, class C, class A>
void visitField(ReferenceSink& sink, const char* field, const std::map<WString, Ptr<T>, C, A>& handles) {
    for (const auto& entry : handles) {
        if (const IUnknown* p = pointerOf(entry.second)) {
            char subscript[72];
            quoteKey(entry.first, subscript, sizeof subscript);
            sink.reference(field, subscript, p);
        }
    }
}

template <class R>
void visitElements(ReferenceSink& sink, const ListCollection<R>& c) {
    visitField(sink, "", c.m_list);
}

template <class R>
void visitElements(ReferenceSink& sink, const VectorCollection<R>& c) {
    visitField(sink, "", c.m_vec1);
}

// Whether a field of type M holds references: a handle, an interface
// reference, or a template instance with one among its arguments
// (std::list<TradeOrderPtr>, std::map<WString, BinStringMapPtr, ...>).
template <class M>
struct HoldsReferences : std::false_type {};
template <class T>
struct HoldsReferences<Ptr<T>> : std::true_type {};
template <>
struct HoldsReferences<InterfaceRef> : std::true_type {};
template <template <class...> class C, class... A>
struct HoldsReferences<C<A...>> : std::disjunction<HoldsReferences<A>...> {};

// Any other field holds none. A field that holds references in a form the
// overloads above do not walk would be missed by the graph: it fails here.
template <class M>
void visitField(ReferenceSink&, const char*, const M&) {
    static_assert(!HoldsReferences<M>::value,
                  "a field holds handles or interface references in a container the graph cannot walk: "
                  "add a visitField overload for it");
}

template <class R>
constexpr bool recordHoldsReferences() {
    bool holds = false;
    forEachField<R>([&](auto f) {
        using M = std::remove_reference_t<decltype(std::declval<const R&>().*f.member)>;
        holds = holds || HoldsReferences<std::remove_cv_t<M>>::value;
    });
    return holds;
}

template <class T>
void visitCollection(const CZL_ParamImpl& o, ReferenceSink& sink) {
    visitElements(sink, static_cast<const T&>(o));
}

template <class R>
void visitRecord(const CZL_ParamImpl& o, ReferenceSink& sink) {
    const R& r = static_cast<const R&>(o);
    forEachField<R>([&](auto f) { visitField(sink, f.name, r.*f.member); });
}

template <class T>
struct IsCollection : std::false_type {};
template <class R>
struct IsCollection<ListCollection<R>> : std::true_type {};
template <class R>
struct IsCollection<VectorCollection<R>> : std::true_type {};

// The visitor of class T: a collection's elements, or a record's (or string
// container's) fields; none for a class without references.
template <class T>
constexpr VisitReferences visitorFor() {
    if constexpr (IsCollection<T>::value) {
        return &visitCollection<T>;
    } else if constexpr (recordHoldsReferences<T>()) {
        return &visitRecord<T>;
    } else {
        return nullptr;
    }
}

template <class... T>
struct Visitors {
    static constexpr VisitReferences visit[] = {visitorFor<T>()...};
};
template <class List>
struct VisitorsOf;
template <class... T>
struct VisitorsOf<TypeList<T...>> : Visitors<T...> {};

}  // namespace

VisitReferences visitorOf(std::uint16_t cls) {
    return cls < kClassCount ? VisitorsOf<CountedClasses>::visit[cls] : nullptr;
}

namespace {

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

void collect(const CZL_ParamImpl* object, std::uint16_t cls, void* context) {
    Node n{};
    n.object = object;
    n.key = object;
    n.count = object->m_refCount.load();
    n.parentEdge = kNone;
    n.cls = cls;
    static_cast<Array<Node>*>(context)->push(n);
}

class EdgeSink final : public ReferenceSink {
public:
    EdgeSink(Array<Edge>& edges, std::uint32_t from) : m_edges(edges), m_from(from) {}
    void reference(const char* field, const char* subscript, const IUnknown* target) override {
        Edge e{};
        e.target = target;
        e.from = m_from;
        e.to = kNone;
        if (std::snprintf(e.label, sizeof e.label, "%s%s", field, subscript) >= static_cast<int>(sizeof e.label)) {
            std::memcpy(e.label + sizeof e.label - 4, "...", 4);  // cut: said so
        }
        m_edges.push(e);
    }

private:
    Array<Edge>& m_edges;
    std::uint32_t m_from;
};

std::uint32_t nodeOf(const Graph& g, const IUnknown* key) {
    const Node* const begin = g.nodes.data;
    const Node* const end = begin + g.nodes.size;
    const Node* const n = std::lower_bound(begin, end, key, [](const Node& a, const IUnknown* k) { return a.key < k; });
    return n != end && n->key == key ? static_cast<std::uint32_t>(n - begin) : kNone;
}

// The iterative strongly connected components (Tarjan) of the nodes not yet
// seen; the start of each one that holds a cycle goes to g.cycles and its
// members are marked InCycle.
void findCycles(Graph& g) {
    const std::size_t n = g.nodes.size;
    Array<std::uint32_t> index;
    Array<std::uint32_t> low;
    Array<std::uint32_t> stack;
    Array<std::uint8_t> onStack;
    struct Frame {
        std::uint32_t node;
        std::uint32_t next;  // the next of its edges to follow
    };
    Array<Frame> calls;
    if (!index.assign(n, kNone) || !low.assign(n, 0) || !onStack.assign(n, 0)) {
        g.cycles.failed = true;
        return;
    }
    std::uint32_t counter = 0;
    for (std::uint32_t root = 0; root < n; ++root) {
        if (g.nodes[root].state != State::Unseen || index[root] != kNone) {
            continue;
        }
        calls.push(Frame{root, 0});
        index[root] = low[root] = counter++;
        stack.push(root);
        onStack[root] = 1;
        while (calls.size != 0 && !calls.failed && !stack.failed) {
            Frame& f = calls[calls.size - 1];
            const Node& v = g.nodes[f.node];
            if (f.next < v.edgeCount) {
                const std::uint32_t w = g.edges[v.firstEdge + f.next++].to;
                if (w == kNone || g.nodes[w].state != State::Unseen) {
                    continue;
                }
                if (index[w] == kNone) {
                    index[w] = low[w] = counter++;
                    stack.push(w);
                    onStack[w] = 1;
                    calls.push(Frame{w, 0});
                } else if (onStack[w] != 0) {
                    low[f.node] = std::min(low[f.node], index[w]);
                }
                continue;
            }
            const std::uint32_t done = f.node;
            --calls.size;
            if (calls.size != 0) {
                const std::uint32_t parent = calls[calls.size - 1].node;
                low[parent] = std::min(low[parent], low[done]);
            }
            if (low[done] != index[done]) {
                continue;
            }
            // A component: the stack down to `done`. It holds a cycle if it
            // has two members or more, or one that references itself.
            std::size_t first = stack.size;
            do {
                --first;
            } while (stack[first] != done);
            bool cyclic = stack.size - first > 1;
            for (std::uint32_t e = 0; !cyclic && e < g.nodes[done].edgeCount; ++e) {
                cyclic = g.edges[g.nodes[done].firstEdge + e].to == done;
            }
            // Started, for a stable report, at its member of the lowest class
            // (collections come before records), then address.
            std::uint32_t start = done;
            for (std::size_t i = first; i < stack.size; ++i) {
                const std::uint32_t m = stack[i];
                onStack[m] = 0;
                if (cyclic) {
                    g.nodes[m].state = State::InCycle;
                    if (g.nodes[m].cls < g.nodes[start].cls ||
                        (g.nodes[m].cls == g.nodes[start].cls && g.nodes[m].key < g.nodes[start].key)) {
                        start = m;
                    }
                }
            }
            stack.size = first;
            if (cyclic) {
                g.cycles.push(start);
            }
        }
        if (calls.failed || stack.failed) {
            g.cycles.failed = true;
            return;
        }
    }
}

// Marks the unseen nodes that the nodes on the queue reach with state `to`,
// each with the edge it was reached through.
void spread(Graph& g, Array<std::uint32_t>& queue, State to) {
    for (std::size_t head = 0; head < queue.size && !queue.failed; ++head) {
        const Node& v = g.nodes[queue[head]];
        for (std::uint32_t e = v.firstEdge; e < v.firstEdge + v.edgeCount; ++e) {
            const std::uint32_t w = g.edges[e].to;
            if (w != kNone && g.nodes[w].state == State::Unseen) {
                g.nodes[w].state = to;
                g.nodes[w].parentEdge = e;
                queue.push(w);
            }
        }
    }
    if (queue.failed) {
        g.nodes.failed = true;
    }
}

void build(Graph& g) {
    forEachLive(collect, &g.nodes);
    if (g.nodes.failed) {
        return;
    }
    std::sort(g.nodes.data, g.nodes.data + g.nodes.size, [](const Node& a, const Node& b) { return a.key < b.key; });
    for (std::uint32_t i = 0; i < g.nodes.size; ++i) {
        Node& v = g.nodes[i];
        v.firstEdge = static_cast<std::uint32_t>(g.edges.size);
        if (const VisitReferences visit = visitorOf(v.cls)) {
            EdgeSink sink(g.edges, i);
            visit(*v.object, sink);
        }
        v.edgeCount = static_cast<std::uint32_t>(g.edges.size) - v.firstEdge;
    }
    if (g.edges.failed) {
        return;
    }
    for (std::size_t e = 0; e < g.edges.size; ++e) {
        g.edges[e].to = nodeOf(g, g.edges[e].target);
        if (g.edges[e].to != kNone) {
            ++g.nodes[g.edges[e].to].internal;
        }
    }

    // Held from outside, and what they reach.
    Array<std::uint32_t> queue;
    for (std::uint32_t i = 0; i < g.nodes.size; ++i) {
        Node& v = g.nodes[i];
        if (v.count > 0 && static_cast<std::uint32_t>(v.count) > v.internal) {
            v.state = State::HeldOutside;
            queue.push(i);
        }
    }
    spread(g, queue, State::Reachable);
    // The rest: cycles, what they hold, and what nothing holds.
    findCycles(g);
    queue.size = 0;
    for (std::uint32_t i = 0; i < g.nodes.size; ++i) {
        if (g.nodes[i].state == State::InCycle) {
            queue.push(i);
        }
    }
    spread(g, queue, State::HeldByCycle);
    for (std::size_t i = 0; i < g.nodes.size; ++i) {
        if (g.nodes[i].state == State::Unseen) {
            g.nodes[i].state = State::Unheld;
        }
    }
}

// -- names ------------------------------------------------------------------------------

const char* nameOf(const Node& v) { return className(v.cls) != nullptr ? className(v.cls) : "a counted object"; }

const void* vtableOf(const IUnknown* object) { return *reinterpret_cast<const void* const*>(object); }

// The class of an object of another module, from its vtable (Itanium C++
// ABI: the type's information sits just before it); "object" where the ABI
// or the module does not say.
void foreignTypeName(const void* vtable, char* out, std::size_t size) {
#if defined(__GXX_ABI_VERSION)
    const std::type_info* const type = static_cast<const std::type_info* const*>(vtable)[-1];
    if (type != nullptr) {
        readableTypeName(*type, out, size);
        return;
    }
#else
    (void)vtable;
#endif
    std::snprintf(out, size, "object");
}

// -- objects of other modules, remembered while their module is loaded -----------------

// The class and module of each object of another module that an interface
// reference took a reference on, noted while its code was loaded: once the
// module is unloaded its vtable, and so its class, can no longer be read.
// One slot per object address (a later object there takes it over); a slot
// lost to another address only costs that object its name.
struct Remembered {
    const IUnknown* object;
    const void* vtable;
    char cls[96];
    char module[160];
};

constexpr std::size_t kRemembered = 1024;

struct RememberedTable {
    std::mutex mutex;
    Remembered slots[kRemembered] = {};
};

RememberedTable& remembered() {
    static RememberedTable t;
    return t;
}

Remembered& slotOf(RememberedTable& t, const IUnknown* object) {
    return t.slots[(reinterpret_cast<std::uintptr_t>(object) >> 4) % kRemembered];
}

void foreignTypeName(const void* vtable, char* out, std::size_t size);

void remember(const IUnknown* object, const void* vtable, const Module& m) {
    RememberedTable& t = remembered();
    const std::lock_guard<std::mutex> lock(t.mutex);
    Remembered& r = slotOf(t, object);
    if (r.object == object && r.vtable == vtable) {
        return;
    }
    r.object = object;
    r.vtable = vtable;
    foreignTypeName(vtable, r.cls, sizeof r.cls);
    std::snprintf(r.module, sizeof r.module, "%s", fileName(m.path));
}

// The class and module noted for object with this vtable; false if none were.
bool recall(const IUnknown* object, const void* vtable, char* cls, std::size_t clsSize, char* module,
            std::size_t moduleSize) {
    RememberedTable& t = remembered();
    const std::lock_guard<std::mutex> lock(t.mutex);
    const Remembered& r = slotOf(t, object);
    if (r.object != object || r.vtable != vtable) {
        return false;
    }
    std::snprintf(cls, clsSize, "%s", r.cls);
    std::snprintf(module, moduleSize, "%s", r.module);
    return true;
}

// What an edge references: Class@address for a live counted object, or the
// class and module of another object, or that its module is gone.
void describeTarget(const Graph& g, const Edge& e, char* out, std::size_t size, bool withModule = true) {
    if (e.to != kNone) {
        std::snprintf(out, size, "%s@%p", nameOf(g.nodes[e.to]), static_cast<const void*>(e.target));
        return;
    }
    const void* const vtable = vtableOf(e.target);
    Module m{};
    if (!moduleOf(vtable, m)) {
        char cls[96];
        char module[160];
        if (recall(e.target, vtable, cls, sizeof cls, module, sizeof module)) {
            std::snprintf(out, size, "%s@%p (vtable %p, of %s, which is no longer loaded)", cls,
                          static_cast<const void*>(e.target), vtable, module);
        } else {
            std::snprintf(out, size, "object@%p (vtable %p, in no module loaded now)",
                          static_cast<const void*>(e.target), vtable);
        }
        return;
    }
    char type[256];
    foreignTypeName(vtable, type, sizeof type);
    if (withModule) {
        std::snprintf(out, size, "%s@%p (%s)", type, static_cast<const void*>(e.target), fileName(m.path));
    } else {
        std::snprintf(out, size, "%s@%p", type, static_cast<const void*>(e.target));
    }
}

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

// -- the dot file ------------------------------------------------------------------------------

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

namespace zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS {

using namespace zevororeza::diagnostics::internal;

void interfaceCall(const IUnknown* object, bool release) noexcept {
    const void* const vtable = vtableOf(object);
    Module m{};
    if (moduleOf(vtable, m)) {
        static const void* const library = [] {
            Module own{};
            return moduleOf(reinterpret_cast<const void*>(&interfaceCall), own) ? own.base : nullptr;
        }();
        if (!release && m.base != library) {
            remember(object, vtable, m);
        }
        return;
    }
    char cls[96];
    char module[160];
    if (!recall(object, vtable, cls, sizeof cls, module, sizeof module)) {
        return;  // never seen while its module was loaded: nothing says what it was
    }
    char detail[512];
    std::snprintf(detail, sizeof detail,
                  "its class's code (vtable %p) was in %s, which is no longer loaded: the call would run code that "
                  "is gone. Drop the references to a module's objects before unloading it "
                  "(zevororeza::diagnostics::reportReferencesInto lists them)",
                  vtable, module);
    trap(release ? "Release through an interface reference" : "AddRef through an interface reference", cls, object,
         detail, nullptr, 0, false);
}

}  // namespace zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS
