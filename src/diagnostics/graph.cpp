// The graph of live objects: the visitors of each class's references, the
// graph built from them, and the names of what its edges reference. What is
// read from it is in graph_report.cpp (the text reports) and graph_dot.cpp
// (the dot file).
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
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "graph_model.h"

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

// -- the graph -------------------------------------------------------------------------

namespace {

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

}  // namespace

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

namespace {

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

}  // namespace

// What an edge references: Class@address for a live counted object, or the
// class and module of another object, or that its module is gone.
void describeTarget(const Graph& g, const Edge& e, char* out, std::size_t size, bool withModule) {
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

}  // namespace internal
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
