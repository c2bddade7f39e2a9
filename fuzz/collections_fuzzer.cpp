// Differential fuzzer for handles, collections and string containers.
//
// The input is read as a program: each step picks an operation and its
// operands from a few slots and runs it on the library and on a plain model
// of what the library should then hold. After every step the two are
// compared: which object every slot holds, the contents of every live
// collection and map, and the reference count of every live object, which
// the model derives from scratch as the number of slots and container
// entries that refer to it. Any difference aborts, and libFuzzer keeps the
// input.
//
// Slots:
//   handles     4 CGroupDataPtr, 4 LocalAddContactPtr, 3 CGroupDataListPtr,
//               3 LocalAddContactVectorPtr, 3 BinStringMapPtr, 2 BinMapPropertiesPtr
//   by value    2 of each collection and map class, built directly (never
//               handed to a handle), so copy construction, assignment and
//               destruction run on objects the handles do not own
//
// Records carry their model id in m_ll1. Positions are drawn within the
// bounds the library expects its callers to respect.

#include <zevororeza/zevororeza.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

using zevororeza::Ptr;
using zevororeza::WString;

[[noreturn]] void fail(const char* what, int line) {
    std::fprintf(stderr, "collections_fuzzer.cpp:%d: check failed: %s\n", line, what);
    std::abort();
}

#define FUZZ_CHECK(cond)           \
    do {                           \
        if (!(cond)) {             \
            fail(#cond, __LINE__); \
        }                          \
    } while (0)

// Collections stay small so that each input runs many steps quickly.
constexpr std::size_t kMaxElements = 40;

// -- input --------------------------------------------------------------------

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool more() const { return m_pos < m_size; }
    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    //! a number in [0, bound); bound must be positive
    std::size_t below(std::size_t bound) { return byte() % bound; }
    bool bit() { return (byte() & 1u) != 0; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// -- the operations, by name ------------------------------------------------------
// Each step first picks one of kSteps, then one of that family's operations;
// the decoder's bounds are these tables' sizes, and in trace mode (the
// environment variable ZFUZZ_TRACE set) every step is printed by name, so a
// crashing input can be read as the program it is.

constexpr const char* kSteps[] = {"handle of CGroupData",
                                  "handle of LocalAddContact",
                                  "handle of CGroupDataList",
                                  "handle of LocalAddContactVector",
                                  "handle of BinStringMap or BinMapProperties",
                                  "CGroupDataList",
                                  "CGroupDataList",
                                  "LocalAddContactVector",
                                  "BinStringMap",
                                  "BinMapProperties"};
constexpr const char* kHandleOps[] = {"new object moved in",
                                      "new object through the flag constructor, copied in",
                                      "CreateInstance wrapped",
                                      "emptied",
                                      "copy assignment",
                                      "copy construction, then a move in",
                                      "move assignment",
                                      "move construction, then a copy in",
                                      "Detach, then Attach",
                                      "AddRef, then Attach as IUnknown",
                                      "constructors from a plain pointer",
                                      "QueryInterface"};
constexpr const char* kListOps[] = {"push_back",
                                    "push_front",
                                    "pop_back",
                                    "pop_front",
                                    "erase",
                                    "insert through getCollection",
                                    "clear",
                                    "overwrite the first or last element",
                                    "an element's record into a slot",
                                    "reorder in place",
                                    "erase a range through getCollection",
                                    "by-value copy or destruction",
                                    "operator="};
constexpr const char* kVectorOps[] = {"push_back",
                                      "push_back of an own element",
                                      "insert",
                                      "insert of an own element",
                                      "pop_back",
                                      "erase",
                                      "erase a range",
                                      "clear",
                                      "overwrite an element with a slot's handle",
                                      "overwrite an element with another",
                                      "an element's record into a slot",
                                      "reserve or shrink_to_fit",
                                      "by-value copy or destruction",
                                      "operator="};
constexpr const char* kMapOps[] = {"set a key", "erase a key", "clear", "by-value copy or destruction", "operator="};
constexpr const char* kPropsOps[] = {"store a slot's map under a key",
                                     "erase a key",
                                     "clear",
                                     "a stored map into a slot",
                                     "change an inner map through the outer one",
                                     "by-value copy or destruction",
                                     "operator="};

bool g_trace = false;

//! one of table's entries; in trace mode its name, after the step's family
template <std::size_t N>
std::size_t pickOp(Reader& in, const char* const (&table)[N]) {
    const std::size_t op = in.below(N);
    if (g_trace) {
        std::fprintf(stderr, ": %s\n", table[op]);
    }
    return op;
}

//! the family of the next step; in trace mode its number and name
std::size_t pickStep(Reader& in, int step) {
    const std::size_t family = in.below(std::size(kSteps));
    if (g_trace) {
        std::fprintf(stderr, "step %d: %s", step, kSteps[family]);
    }
    return family;
}

const WString& pickString(Reader& in) {
    // Empty, short and long (past any small-string buffer), with one
    // non-ASCII code unit and two keys that differ only in length.
    static const std::array<WString, 7> pool = {WString(),
                                                WString(ZTEXT("a")),
                                                WString(ZTEXT("b")),
                                                WString(ZTEXT("ab")),
                                                WString(ZTEXT("\u00e9t\u00e9")),
                                                WString(ZTEXT("a long key that needs a heap buffer")),
                                                WString(ZTEXT("zz"))};
    return pool[in.below(pool.size())];
}

// -- the model ----------------------------------------------------------------

enum class Kind { Group, Contact, List, Vector, Map, Props };

// What one live counted object should hold. Ids: records and objects owned
// by handles count up from 1; objects built by value have fixed negative ids.
// 0 stands for an empty handle.
struct ModelObj {
    Kind kind;
    std::vector<int> elems;  // List, Vector: element record ids
    std::map<WString, WString> strs;  // Map
    std::map<WString, int> props;  // Props: inner map ids
};

template <class T>
struct Bank {
    static constexpr std::size_t N = 4;
    std::array<Ptr<T>, N> h{Ptr<T>(false), Ptr<T>(false), Ptr<T>(false), Ptr<T>(false)};
    std::array<int, N> id{};
    std::size_t used;
    explicit Bank(std::size_t n) : used(n) {}
};

template <class T>
struct ValueBank {
    static constexpr std::size_t N = 2;
    std::array<std::optional<T>, N> v;
    int firstId;  // v[j] has id firstId - j
    explicit ValueBank(int first) : firstId(first) {}
};

struct State {
    Bank<CGroupData> groups{4};
    Bank<LocalAddContact> contacts{4};
    Bank<CGroupDataList> lists{3};
    Bank<LocalAddContactVector> vectors{3};
    Bank<BinStringMap> maps{3};
    Bank<BinMapProperties> props{2};

    ValueBank<CGroupDataList> listValues{-1};
    ValueBank<LocalAddContactVector> vectorValues{-3};
    ValueBank<BinStringMap> mapValues{-5};
    ValueBank<BinMapProperties> propValues{-7};

    std::map<int, ModelObj> objs;  // every live object
    std::map<int, const CZL_ParamImpl*> addr;  // where the library has it
    int nextId = 1;
};

template <class T>
constexpr Kind kindOf();
template <>
constexpr Kind kindOf<CGroupData>() {
    return Kind::Group;
}
template <>
constexpr Kind kindOf<LocalAddContact>() {
    return Kind::Contact;
}
template <>
constexpr Kind kindOf<CGroupDataList>() {
    return Kind::List;
}
template <>
constexpr Kind kindOf<LocalAddContactVector>() {
    return Kind::Vector;
}
template <>
constexpr Kind kindOf<BinStringMap>() {
    return Kind::Map;
}
template <>
constexpr Kind kindOf<BinMapProperties>() {
    return Kind::Props;
}

// Records are told apart by the id written into them.
void stamp(CGroupData* r, int id) { r->m_ll1 = id; }
void stamp(LocalAddContact* r, int id) { r->m_ll1 = id; }
void stamp(CZL_ParamImpl*, int) {}

template <class T>
const T* real(const State& s, int id) {
    return id == 0 ? nullptr : static_cast<const T*>(s.addr.at(id));
}

// Expected count of every object reachable from the slots. Nothing here
// forms a cycle, so an object is alive exactly when it is reachable.
std::map<int, int> expectedCounts(const State& s) {
    std::map<int, int> counts;
    std::vector<int> todo;
    auto refer = [&](int id) {
        if (id != 0 && counts[id]++ == 0) {
            todo.push_back(id);
        }
    };
    auto slots = [&](const auto& bank) {
        for (std::size_t i = 0; i < bank.used; ++i) {
            refer(bank.id[i]);
        }
    };
    slots(s.groups);
    slots(s.contacts);
    slots(s.lists);
    slots(s.vectors);
    slots(s.maps);
    slots(s.props);
    for (const auto& [id, obj] : s.objs) {
        if (id < 0) {
            todo.push_back(id);  // by-value objects are roots with count 0
        }
    }
    while (!todo.empty()) {
        const ModelObj& obj = s.objs.at(todo.back());
        todo.pop_back();
        for (int e : obj.elems) {
            refer(e);
        }
        for (const auto& [key, e] : obj.props) {
            refer(e);
        }
    }
    return counts;
}

int expectedCount(const State& s, int id) {
    const auto counts = expectedCounts(s);
    const auto it = counts.find(id);
    return it == counts.end() ? 0 : it->second;
}

template <class T>
int adopt(State& s, T* p) {
    const int id = s.nextId++;
    stamp(p, id);
    s.objs[id] = ModelObj{kindOf<T>(), {}, {}, {}};
    s.addr[id] = p;
    return id;
}

// -- comparing the library with the model ---------------------------------------

template <class T>
void checkSlots(const State& s, const Bank<T>& bank) {
    for (std::size_t i = 0; i < bank.used; ++i) {
        const T* expected = real<T>(s, bank.id[i]);
        FUZZ_CHECK(bank.h[i] == expected);
        FUZZ_CHECK(static_cast<IUnknown*>(bank.h[i]) == static_cast<const IUnknown*>(expected));
    }
}

template <class Elem, class Range>
void checkSequence(const State& s, const Range& range, const std::vector<int>& ids) {
    FUZZ_CHECK(static_cast<std::size_t>(std::distance(range.begin(), range.end())) == ids.size());
    auto it = range.begin();
    for (int id : ids) {
        FUZZ_CHECK(*it == real<Elem>(s, id));
        ++it;
    }
}

void checkList(const State& s, const CGroupDataList& l, const ModelObj& m) {
    FUZZ_CHECK(static_cast<std::size_t>(l.size()) == m.elems.size());
    FUZZ_CHECK(l.empty() == m.elems.empty());
    checkSequence<CGroupData>(s, l, m.elems);
    std::vector<int> reversed(m.elems.rbegin(), m.elems.rend());
    auto it = l.rbegin();
    for (int id : reversed) {
        FUZZ_CHECK(*it == real<CGroupData>(s, id));
        ++it;
    }
    FUZZ_CHECK(it == l.rend());
    if (!m.elems.empty()) {
        FUZZ_CHECK(l.front() == real<CGroupData>(s, m.elems.front()));
        FUZZ_CHECK(l.back() == real<CGroupData>(s, m.elems.back()));
    }
}

void checkVector(const State& s, const LocalAddContactVector& v, const ModelObj& m) {
    FUZZ_CHECK(static_cast<std::size_t>(v.size()) == m.elems.size());
    FUZZ_CHECK(v.empty() == m.elems.empty());
    FUZZ_CHECK(static_cast<std::size_t>(v.end() - v.begin()) == m.elems.size());
    checkSequence<LocalAddContact>(s, v, m.elems);
    for (std::size_t i = 0; i < m.elems.size(); ++i) {
        FUZZ_CHECK(v[static_cast<std::int32_t>(i)] == real<LocalAddContact>(s, m.elems[i]));
    }
    auto it = v.rbegin();
    for (auto id = m.elems.rbegin(); id != m.elems.rend(); ++id, ++it) {
        FUZZ_CHECK(*it == real<LocalAddContact>(s, *id));
    }
    if (!m.elems.empty()) {
        FUZZ_CHECK(v.front() == real<LocalAddContact>(s, m.elems.front()));
        FUZZ_CHECK(v.back() == real<LocalAddContact>(s, m.elems.back()));
    }
}

void checkProps(const State& s, const BinMapProperties& p, const ModelObj& m) {
    FUZZ_CHECK(p.m_map.size() == m.props.size());
    auto it = p.m_map.begin();
    for (const auto& [key, id] : m.props) {
        FUZZ_CHECK(it->first == key);
        FUZZ_CHECK(it->second == real<BinStringMap>(s, id));
        ++it;
    }
}

// Drops the objects the model no longer reaches, then compares everything.
void checkAll(State& s) {
    const auto counts = expectedCounts(s);
    for (auto it = s.objs.begin(); it != s.objs.end();) {
        if (it->first > 0 && counts.count(it->first) == 0) {
            s.addr.erase(it->first);
            it = s.objs.erase(it);
        } else {
            ++it;
        }
    }

    checkSlots(s, s.groups);
    checkSlots(s, s.contacts);
    checkSlots(s, s.lists);
    checkSlots(s, s.vectors);
    checkSlots(s, s.maps);
    checkSlots(s, s.props);

    for (const auto& [id, m] : s.objs) {
        const CZL_ParamImpl* p = s.addr.at(id);
        FUZZ_CHECK(p->m_refCount.load() == (id > 0 ? counts.at(id) : 0));
        switch (m.kind) {
        case Kind::Group:
            FUZZ_CHECK(static_cast<const CGroupData*>(p)->m_ll1 == id);
            break;
        case Kind::Contact:
            FUZZ_CHECK(static_cast<const LocalAddContact*>(p)->m_ll1 == id);
            break;
        case Kind::List:
            checkList(s, *static_cast<const CGroupDataList*>(p), m);
            break;
        case Kind::Vector:
            checkVector(s, *static_cast<const LocalAddContactVector*>(p), m);
            break;
        case Kind::Map:
            FUZZ_CHECK(static_cast<const BinStringMap*>(p)->m_map.size() == m.strs.size());
            FUZZ_CHECK(std::equal(m.strs.begin(), m.strs.end(), static_cast<const BinStringMap*>(p)->m_map.begin()));
            break;
        case Kind::Props:
            checkProps(s, *static_cast<const BinMapProperties*>(p), m);
            break;
        }
    }
}

// -- handle operations, the same for every slot kind -------------------------------

bool isUnknownIid(const GUID& g) { return std::memcmp(&g, &IID_IUnknown, sizeof g) == 0; }

GUID pickIid(Reader& in) {
    GUID g = IID_IUnknown;
    switch (in.below(3)) {
    case 0:
        break;
    case 1: {  // one byte off
        unsigned char* bytes = reinterpret_cast<unsigned char*>(&g);
        bytes[in.below(16)] ^= static_cast<unsigned char>(in.byte() | 1u);
        break;
    }
    default: {
        unsigned char bytes[16];
        for (unsigned char& b : bytes) {
            b = in.byte();
        }
        std::memcpy(&g, bytes, sizeof g);
        break;
    }
    }
    return g;
}

template <class T>
void handleOp(State& s, Bank<T>& b, Reader& in) {
    const std::size_t a = in.below(b.used);
    const std::size_t c = in.below(b.used);
    T* const held = b.h[c];  // what slot c holds before the step
    switch (pickOp(in, kHandleOps)) {
    case 0: {  // a new object, moved in from a temporary handle
        b.h[a] = Ptr<T>();
        b.id[a] = adopt(s, static_cast<T*>(b.h[a]));
        break;
    }
    case 1: {  // a new object through the flag constructor, copied in
        Ptr<T> fresh(true);
        FUZZ_CHECK(fresh->m_refCount.load() == 1);
        b.h[a] = fresh;
        b.id[a] = adopt(s, static_cast<T*>(fresh));
        break;
    }
    case 2: {  // the factory's object wrapped by the pointer constructor
        T* raw = T::CreateInstance();
        FUZZ_CHECK(raw->m_refCount.load() == 0);
        Ptr<T> wrapped(raw);
        FUZZ_CHECK(raw->m_refCount.load() == 1);
        b.h[a] = std::move(wrapped);
        FUZZ_CHECK(wrapped == nullptr);
        b.id[a] = adopt(s, raw);
        break;
    }
    case 3:  // emptied
        if (in.bit()) {
            b.h[a] = Ptr<T>(false);
        } else {
            b.h[a] = Ptr<T>(nullptr);
        }
        b.id[a] = 0;
        break;
    case 4: {  // copy assignment, returning what the target holds
        T* const result = (b.h[a] = b.h[c]);
        FUZZ_CHECK(result == held);
        b.id[a] = b.id[c];
        break;
    }
    case 5: {  // copy construction, then a move into the slot
        Ptr<T> copy(b.h[c]);
        FUZZ_CHECK(copy == held);
        T* const result = (b.h[a] = std::move(copy));
        FUZZ_CHECK(result == held);
        FUZZ_CHECK(copy == nullptr);
        b.id[a] = b.id[c];
        break;
    }
    case 6: {  // move assignment between slots (to itself: no change)
        T* const result = (b.h[a] = std::move(b.h[c]));
        FUZZ_CHECK(result == held);
        if (a != c) {
            FUZZ_CHECK(b.h[c] == nullptr);
            b.id[a] = b.id[c];
            b.id[c] = 0;
        }
        break;
    }
    case 7: {  // move construction out of slot c, then a copy into slot a
        Ptr<T> moved(std::move(b.h[c]));
        FUZZ_CHECK(moved == held);
        FUZZ_CHECK(b.h[c] == nullptr);
        b.h[a] = moved;
        const int id = b.id[c];
        b.id[c] = 0;
        b.id[a] = id;
        break;
    }
    case 8: {  // Detach from c, Attach to a: the reference changes hands uncounted
        T* const p = b.h[c].Detach();
        FUZZ_CHECK(p == held);
        FUZZ_CHECK(b.h[c] == nullptr);
        const bool alreadyHeld = p != nullptr && b.h[a] == p;
        b.h[a].Attach(p);
        if (alreadyHeld) {
            p->Release();  // Attach of the held pointer keeps the caller's reference
        }
        const int id = b.id[c];
        b.id[c] = 0;
        b.id[a] = id;
        break;
    }
    case 9: {  // a reference taken by hand and attached as IUnknown
        if (held != nullptr) {
            const ULONG n = held->AddRef();
            FUZZ_CHECK(n == static_cast<ULONG>(expectedCount(s, b.id[c]) + 1));
        }
        const bool alreadyHeld = held != nullptr && b.h[a] == held;
        b.h[a].Attach(static_cast<IUnknown*>(held));
        if (alreadyHeld) {
            const ULONG n = held->Release();
            FUZZ_CHECK(n == static_cast<ULONG>(expectedCount(s, b.id[c])));
        }
        b.id[a] = b.id[c];
        break;
    }
    case 10: {  // the constructors from a plain pointer
        Ptr<T> wrapped = in.bit() ? Ptr<T>(held) : Ptr<T>(static_cast<IUnknown*>(held));
        FUZZ_CHECK(wrapped == held);
        FUZZ_CHECK(static_cast<IUnknown*>(wrapped) == static_cast<IUnknown*>(held));
        b.h[a] = wrapped;
        b.id[a] = b.id[c];
        break;
    }
    default: {  // QueryInterface; an answered reference goes to slot a
        if (held == nullptr) {
            // Comparison only: equal ids, equal pointers.
            FUZZ_CHECK((b.h[a] == held) == (b.id[a] == 0));
            FUZZ_CHECK((b.h[a] != held) == (b.id[a] != 0));
            break;
        }
        FUZZ_CHECK((b.h[a] == held) == (b.id[a] == b.id[c]));
        FUZZ_CHECK(b.h[c].operator->() == held && &*b.h[c] == held);
        const GUID iid = pickIid(in);
        void* out = &out;  // anything but null, so a missing store shows
        const HRESULT hr = held->QueryInterface(iid, &out);
        if (!isUnknownIid(iid)) {
            FUZZ_CHECK(hr == E_NOINTERFACE);
            FUZZ_CHECK(out == nullptr);
            break;
        }
        FUZZ_CHECK(hr == S_OK);
        FUZZ_CHECK(out == static_cast<IUnknown*>(held));
        FUZZ_CHECK(held->m_refCount.load() == expectedCount(s, b.id[c]) + 1);
        IUnknown* const unknown = static_cast<IUnknown*>(out);
        if (in.bit()) {
            FUZZ_CHECK(unknown->Release() == static_cast<ULONG>(expectedCount(s, b.id[c])));
        } else {
            const bool alreadyHeld = b.h[a] == held;
            b.h[a].Attach(unknown);
            if (alreadyHeld) {
                unknown->Release();
            }
            b.id[a] = b.id[c];
        }
        break;
    }
    }
}

// -- picking a collection: a handle's object or a by-value one ---------------------

template <class T>
struct Target {
    T* obj = nullptr;
    int id = 0;
};

template <class T>
Target<T> pickTarget(Bank<T>& b, ValueBank<T>& values, Reader& in) {
    const std::size_t i = in.below(b.used + ValueBank<T>::N);
    if (i < b.used) {
        return {static_cast<T*>(b.h[i]), b.id[i]};
    }
    const std::size_t j = i - b.used;
    if (!values.v[j]) {
        return {};
    }
    return {&*values.v[j], values.firstId - static_cast<int>(j)};
}

// By-value objects: copy-constructed from another, or destroyed.
template <class T>
void valueOp(State& s, Bank<T>& b, ValueBank<T>& values, Reader& in) {
    const std::size_t j = in.below(ValueBank<T>::N);
    const int vid = values.firstId - static_cast<int>(j);
    if (in.bit()) {
        values.v[j].reset();
        s.objs.erase(vid);
        s.addr.erase(vid);
        return;
    }
    const Target<T> src = pickTarget(b, values, in);
    if (src.obj == nullptr || src.id == vid) {
        return;
    }
    ModelObj copied = s.objs.at(src.id);
    values.v[j].reset();
    values.v[j].emplace(*src.obj);
    FUZZ_CHECK(values.v[j]->m_refCount.load() == 0);
    s.objs[vid] = std::move(copied);
    s.addr[vid] = &*values.v[j];
}

// operator= between any two objects of one class, the same one included.
template <class T>
void assignOp(State& s, Bank<T>& b, ValueBank<T>& values, Reader& in) {
    const Target<T> dst = pickTarget(b, values, in);
    const Target<T> src = pickTarget(b, values, in);
    if (dst.obj == nullptr || src.obj == nullptr) {
        return;
    }
    const std::int32_t before = dst.obj->m_refCount.load();
    T& result = (*dst.obj = *src.obj);
    FUZZ_CHECK(&result == dst.obj);
    FUZZ_CHECK(dst.obj->m_refCount.load() == before);
    ModelObj& d = s.objs.at(dst.id);
    const ModelObj& from = s.objs.at(src.id);
    d.elems = from.elems;
    d.strs = from.strs;
    d.props = from.props;
}

// -- list collections ---------------------------------------------------------------

void listOp(State& s, Reader& in) {
    const std::size_t op = pickOp(in, kListOps);
    if (op == 11) {
        valueOp(s, s.lists, s.listValues, in);
        return;
    }
    if (op == 12) {
        assignOp(s, s.lists, s.listValues, in);
        return;
    }
    const Target<CGroupDataList> t = pickTarget(s.lists, s.listValues, in);
    const std::size_t g = in.below(s.groups.used);
    if (t.obj == nullptr) {
        return;
    }
    CGroupDataList& l = *t.obj;
    std::vector<int>& m = s.objs.at(t.id).elems;
    const bool full = m.size() >= kMaxElements;
    switch (op) {
    case 0:
        if (!full) {
            l.push_back(s.groups.h[g]);
            m.push_back(s.groups.id[g]);
        }
        break;
    case 1:
        if (!full) {
            l.push_front(s.groups.h[g]);
            m.insert(m.begin(), s.groups.id[g]);
        }
        break;
    case 2:
        l.pop_back();
        if (!m.empty()) {
            m.pop_back();
        }
        break;
    case 3:
        l.pop_front();
        if (!m.empty()) {
            m.erase(m.begin());
        }
        break;
    case 4: {  // erase at any position, the end included
        const std::size_t k = in.below(m.size() + 1);
        const auto next = l.erase(std::next(l.begin(), static_cast<std::ptrdiff_t>(k)));
        if (k < m.size()) {
            m.erase(m.begin() + static_cast<std::ptrdiff_t>(k));
            FUZZ_CHECK(std::distance(l.begin(), next) == static_cast<std::ptrdiff_t>(k));
        } else {
            FUZZ_CHECK(next == l.begin());
        }
        break;
    }
    case 5: {  // insert at any position through the embedded list
        if (full) {
            break;
        }
        const std::size_t k = in.below(m.size() + 1);
        auto& list = l.getCollection();
        const auto it = list.insert(std::next(list.begin(), static_cast<std::ptrdiff_t>(k)), s.groups.h[g]);
        FUZZ_CHECK(*it == s.groups.h[g]);
        m.insert(m.begin() + static_cast<std::ptrdiff_t>(k), s.groups.id[g]);
        break;
    }
    case 6:
        l.clear();
        m.clear();
        break;
    case 7:  // overwrite the first or last element's handle
        if (!m.empty()) {
            if (in.bit()) {
                l.front() = s.groups.h[g];
                m.front() = s.groups.id[g];
            } else {
                l.back() = s.groups.h[g];
                m.back() = s.groups.id[g];
            }
        }
        break;
    case 8:  // take an element's record into a slot
        if (!m.empty()) {
            const std::size_t k = in.below(m.size());
            s.groups.h[g] = *std::next(l.begin(), static_cast<std::ptrdiff_t>(k));
            s.groups.id[g] = m[k];
        }
        break;
    case 9:  // reorder in place: the records keep their counts
        l.getCollection().reverse();
        std::reverse(m.begin(), m.end());
        break;
    default: {  // erase a range through the embedded list
        const std::size_t first = in.below(m.size() + 1);
        const std::size_t last = first + in.below(m.size() - first + 1);
        auto& list = l.getCollection();
        list.erase(std::next(list.begin(), static_cast<std::ptrdiff_t>(first)),
                   std::next(list.begin(), static_cast<std::ptrdiff_t>(last)));
        m.erase(m.begin() + static_cast<std::ptrdiff_t>(first), m.begin() + static_cast<std::ptrdiff_t>(last));
        break;
    }
    }
}

// -- vector collections -------------------------------------------------------------

void vectorOp(State& s, Reader& in) {
    const std::size_t op = pickOp(in, kVectorOps);
    if (op == 12) {
        valueOp(s, s.vectors, s.vectorValues, in);
        return;
    }
    if (op == 13) {
        assignOp(s, s.vectors, s.vectorValues, in);
        return;
    }
    const Target<LocalAddContactVector> t = pickTarget(s.vectors, s.vectorValues, in);
    const std::size_t c = in.below(s.contacts.used);
    if (t.obj == nullptr) {
        return;
    }
    LocalAddContactVector& v = *t.obj;
    std::vector<int>& m = s.objs.at(t.id).elems;
    const bool full = m.size() >= kMaxElements;
    const auto at = [&](std::size_t k) { return v.begin() + static_cast<std::ptrdiff_t>(k); };
    const auto mat = [&](std::size_t k) { return m.begin() + static_cast<std::ptrdiff_t>(k); };
    switch (op) {
    case 0:
        if (!full) {
            v.push_back(s.contacts.h[c]);
            m.push_back(s.contacts.id[c]);
        }
        break;
    case 1:  // append one of its own elements, across growth too
        if (!full && !m.empty()) {
            const std::size_t k = in.below(m.size());
            v.push_back(v[static_cast<std::int32_t>(k)]);
            m.push_back(m[k]);
        }
        break;
    case 2: {  // insert before any position, the end included
        if (full) {
            break;
        }
        const std::size_t k = in.below(m.size() + 1);
        const auto it = v.insert(at(k), s.contacts.h[c]);
        FUZZ_CHECK(it - v.begin() == static_cast<std::ptrdiff_t>(k));
        m.insert(mat(k), s.contacts.id[c]);
        break;
    }
    case 3: {  // insert one of its own elements
        if (full || m.empty()) {
            break;
        }
        const std::size_t k = in.below(m.size() + 1);
        const std::size_t j = in.below(m.size());
        const int id = m[j];
        const auto it = v.insert(at(k), v[static_cast<std::int32_t>(j)]);
        FUZZ_CHECK(it - v.begin() == static_cast<std::ptrdiff_t>(k));
        m.insert(mat(k), id);
        break;
    }
    case 4:
        v.pop_back();
        if (!m.empty()) {
            m.pop_back();
        }
        break;
    case 5: {  // erase one element; the end iterator is not allowed
        if (m.empty()) {
            break;
        }
        const std::size_t k = in.below(m.size());
        const auto it = v.erase(at(k));
        FUZZ_CHECK(it - v.begin() == static_cast<std::ptrdiff_t>(k));
        m.erase(mat(k));
        break;
    }
    case 6: {  // erase a range, possibly empty
        const std::size_t first = in.below(m.size() + 1);
        const std::size_t last = first + in.below(m.size() - first + 1);
        const auto it = v.erase(at(first), at(last));
        FUZZ_CHECK(it - v.begin() == static_cast<std::ptrdiff_t>(first));
        m.erase(mat(first), mat(last));
        break;
    }
    case 7:
        v.clear();
        m.clear();
        break;
    case 8:  // overwrite an element with a slot's handle
        if (!m.empty()) {
            const std::size_t k = in.below(m.size());
            v[static_cast<std::int32_t>(k)] = s.contacts.h[c];
            m[k] = s.contacts.id[c];
        }
        break;
    case 9:  // overwrite an element with another one (or itself)
        if (!m.empty()) {
            const std::size_t k = in.below(m.size());
            const std::size_t j = in.below(m.size());
            v[static_cast<std::int32_t>(k)] = v[static_cast<std::int32_t>(j)];
            m[k] = m[j];
        }
        break;
    case 10:  // take an element's record into a slot
        if (!m.empty()) {
            const std::size_t k = in.below(m.size());
            s.contacts.h[c] = v[static_cast<std::int32_t>(k)];
            s.contacts.id[c] = m[k];
        }
        break;
    default:  // change the storage only, so assignment meets every capacity
        if (in.bit()) {
            v.getCollection().reserve(in.below(kMaxElements + 1));
        } else {
            v.getCollection().shrink_to_fit();
        }
        break;
    }
}

// -- string containers --------------------------------------------------------------

void mapOp(State& s, Reader& in) {
    const std::size_t op = pickOp(in, kMapOps);
    if (op == 3) {
        valueOp(s, s.maps, s.mapValues, in);
        return;
    }
    if (op == 4) {
        assignOp(s, s.maps, s.mapValues, in);
        return;
    }
    const Target<BinStringMap> t = pickTarget(s.maps, s.mapValues, in);
    const WString& key = pickString(in);
    const WString& value = pickString(in);
    if (t.obj == nullptr) {
        return;
    }
    auto& m = s.objs.at(t.id).strs;
    switch (op) {
    case 0:
        t.obj->m_map[key] = value;
        m[key] = value;
        break;
    case 1:
        FUZZ_CHECK(t.obj->m_map.erase(key) == m.erase(key));
        break;
    default:
        t.obj->m_map.clear();
        m.clear();
        break;
    }
}

void propsOp(State& s, Reader& in) {
    const std::size_t op = pickOp(in, kPropsOps);
    if (op == 5) {
        valueOp(s, s.props, s.propValues, in);
        return;
    }
    if (op == 6) {
        assignOp(s, s.props, s.propValues, in);
        return;
    }
    const Target<BinMapProperties> t = pickTarget(s.props, s.propValues, in);
    const std::size_t mi = in.below(s.maps.used);
    const WString& key = pickString(in);
    if (t.obj == nullptr) {
        return;
    }
    auto& outer = t.obj->m_map;
    auto& m = s.objs.at(t.id).props;
    switch (op) {
    case 0:  // store a slot's map under a key
        if (in.bit()) {
            outer[key] = s.maps.h[mi];  // a new key first holds a fresh map of its own
        } else {
            outer.insert_or_assign(key, s.maps.h[mi]);
        }
        m[key] = s.maps.id[mi];
        break;
    case 1:
        FUZZ_CHECK(outer.erase(key) == m.erase(key));
        break;
    case 2:
        outer.clear();
        m.clear();
        break;
    case 3: {  // take a stored map into a slot
        const auto it = outer.find(key);
        FUZZ_CHECK((it == outer.end()) == (m.count(key) == 0));
        if (it != outer.end()) {
            s.maps.h[mi] = it->second;
            s.maps.id[mi] = m.at(key);
        }
        break;
    }
    default: {  // change an inner map through the outer one: every holder sees it
        const auto it = outer.find(key);
        if (it != outer.end() && it->second != nullptr) {
            const WString& innerKey = pickString(in);
            const WString& value = pickString(in);
            it->second->m_map[innerKey] = value;
            s.objs.at(m.at(key)).strs[innerKey] = value;
        }
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool trace = std::getenv("ZFUZZ_TRACE") != nullptr;
    g_trace = trace;
    Reader in(data, size);
    State s;
    for (int step = 1; in.more(); ++step) {
        switch (pickStep(in, step)) {
        case 0:
            handleOp(s, s.groups, in);
            break;
        case 1:
            handleOp(s, s.contacts, in);
            break;
        case 2:
            handleOp(s, s.lists, in);
            break;
        case 3:
            handleOp(s, s.vectors, in);
            break;
        case 4:
            if (in.bit()) {
                handleOp(s, s.maps, in);
            } else {
                handleOp(s, s.props, in);
            }
            break;
        case 5:
        case 6:
            listOp(s, in);
            break;
        case 7:
            vectorOp(s, in);
            break;
        case 8:
            mapOp(s, in);
            break;
        default:
            propsOp(s, in);
            break;
        }
        checkAll(s);
    }
    return 0;
}
