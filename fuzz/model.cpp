// The model's bookkeeping and the comparison of the library with it, and the
// operations every collection and map family shares.
#include "model.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zfuzz {

void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}

// Takes one byte, so 9 gives index 2, "b". The pool is static, so callers may keep the reference,
// and two picks can return the same string.
const WString& pickString(Reader& in) {
    // Two keys differ only in length; one value has non-ASCII code units.
    static const std::array<WString, 7> pool = {WString(),
                                                WString(ZTEXT("a")),
                                                WString(ZTEXT("b")),
                                                WString(ZTEXT("ab")),
                                                WString(ZTEXT("\u00e9t\u00e9")),
                                                WString(ZTEXT("a long key that needs a heap buffer")),
                                                WString(ZTEXT("zz"))};
    return pool[in.below(pool.size())];
}

namespace {

template <class T>
constexpr Kind kindOf() {
    if constexpr (std::is_same_v<T, CGroupData>) {
        return Kind::Group;
    } else if constexpr (std::is_same_v<T, LocalAddContact>) {
        return Kind::Contact;
    } else if constexpr (std::is_same_v<T, CGroupDataList>) {
        return Kind::List;
    } else if constexpr (std::is_same_v<T, LocalAddContactVector>) {
        return Kind::Vector;
    } else if constexpr (std::is_same_v<T, BinStringMap>) {
        return Kind::Map;
    } else {
        static_assert(std::is_same_v<T, BinMapProperties>);
        return Kind::Props;
    }
}

// Records are told apart by the id written into them.
void stamp(CGroupData* r, int id) { r->m_ll1 = id; }
void stamp(LocalAddContact* r, int id) { r->m_ll1 = id; }
// Collections and maps convert to this base overload and get no mark; checkAll finds them by
// address alone.
void stamp(CZL_ParamImpl*, int) {}

// Expected count of every object reachable from the slots. Nothing here
// forms a cycle, so an object is alive exactly when it is reachable.
std::map<int, int> expectedCounts(const State& s) {
    std::map<int, int> counts;
    std::vector<int> todo;
    // Every reference is counted, but an object is queued only at its first one. A list held by
    // two slots gets count 2, yet its elements are walked once, so a record stored in it once
    // gains 1, not 2. Id 0, the empty handle, is skipped.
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

template <class T>
void checkSlots(const State& s, const Bank<T>& bank) {
    for (std::size_t i = 0; i < bank.used; ++i) {
        const T* expected = real<T>(s, bank.id[i]);
        FUZZ_CHECK(bank.h[i] == expected);
        // The handle converted to IUnknown must lead to the same object, and an empty handle to
        // null.
        FUZZ_CHECK(static_cast<IUnknown*>(bank.h[i]) == static_cast<const IUnknown*>(expected));
    }
}

}  // namespace

// Walks the whole model again on each call; an id nothing refers to gives 0.
int expectedCount(const State& s, int id) {
    const auto counts = expectedCounts(s);
    const auto it = counts.find(id);
    return it == counts.end() ? 0 : it->second;
}

// Ids are never reused, so an old id cannot come to mean a new object. A slot or container entry
// must refer to the new id before the next checkAll, which otherwise drops its entry.
template <class T>
int adopt(State& s, T* p) {
    const int id = s.nextId++;
    stamp(p, id);
    s.objs[id] = ModelObj{kindOf<T>(), {}, {}, {}};
    s.addr[id] = p;
    return id;
}

// The template's body is only in this file, so each class other files adopt needs its
// instantiation here.
template int adopt(State&, CGroupData*);
template int adopt(State&, LocalAddContact*);
template int adopt(State&, CGroupDataList*);
template int adopt(State&, LocalAddContactVector*);
template int adopt(State&, BinStringMap*);
template int adopt(State&, BinMapProperties*);

void checkAll(State& s) {
    const auto counts = expectedCounts(s);
    for (auto it = s.objs.begin(); it != s.objs.end();) {
        // Unreachable objects must go before the comparison: the library should have freed them,
        // and the loop below reads through every address left in addr. By-value objects, with
        // negative ids, stay until valueOp removes them.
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
        // A record in two slots and twice in one list must have count 4. By-value objects must
        // stay at 0, as no handle owns them.
        FUZZ_CHECK(p->m_refCount.load() == (id > 0 ? counts.at(id) : 0));
        // The kind set by adopt, or copied by valueOp, decides the downcast, so it must match the
        // object's real class.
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
            checkMap(*static_cast<const BinStringMap*>(p), m);
            break;
        case Kind::Props:
            checkProps(s, *static_cast<const BinMapProperties*>(p), m);
            break;
        }
    }
}

template <class T>
void valueOp(State& s, Reader& in) {
    ValueBank<T>& values = s.values<T>();
    const std::size_t j = in.below(ValueBank<T>::N);
    // For firstId -3, j 0 and 1 give ids -3 and -4.
    const int vid = values.firstId - static_cast<int>(j);
    if (in.bit()) {
        // Destroying an absent value is harmless: the reset and both erases then do nothing.
        values.v[j].reset();
        s.objs.erase(vid);
        s.addr.erase(vid);
        return;
    }
    const Target<T> src = pickTarget<T>(s, in);
    // Copying a value onto itself is skipped, since the reset below would destroy the source
    // before it is read.
    if (src.obj == nullptr || src.id == vid) {
        return;
    }
    ModelObj copied = s.objs.at(src.id);
    values.v[j].reset();
    values.v[j].emplace(*src.obj);
    // The copy takes the contents but not the source's reference count.
    FUZZ_CHECK(values.v[j]->m_refCount.load() == 0);
    s.objs[vid] = std::move(copied);
    s.addr[vid] = &*values.v[j];
}

template <class T>
void assignOp(State& s, Reader& in) {
    const Target<T> dst = pickTarget<T>(s, in);
    const Target<T> src = pickTarget<T>(s, in);
    if (dst.obj == nullptr || src.obj == nullptr) {
        return;
    }
    // The count belongs to the object, not its contents, so assignment must leave it alone, even
    // when both picks are the same object.
    const std::int32_t before = dst.obj->m_refCount.load();
    T& result = (*dst.obj = *src.obj);
    FUZZ_CHECK(&result == dst.obj);
    FUZZ_CHECK(dst.obj->m_refCount.load() == before);
    ModelObj& d = s.objs.at(dst.id);
    const ModelObj& from = s.objs.at(src.id);
    // The kind already matches. Objects that only the old contents referred to are dropped from
    // the model by the next checkAll.
    d.elems = from.elems;
    d.strs = from.strs;
    d.props = from.props;
}

template void valueOp<CGroupDataList>(State&, Reader&);
template void valueOp<LocalAddContactVector>(State&, Reader&);
template void valueOp<BinStringMap>(State&, Reader&);
template void valueOp<BinMapProperties>(State&, Reader&);
template void assignOp<CGroupDataList>(State&, Reader&);
template void assignOp<LocalAddContactVector>(State&, Reader&);
template void assignOp<BinStringMap>(State&, Reader&);
template void assignOp<BinMapProperties>(State&, Reader&);

}  // namespace zfuzz
