// Operations on the string containers: a BinStringMap's keys, and a
// BinMapProperties holding the handles of the BinStringMap slots, whose
// inner maps every holder shares.
#include "model.h"

#include <algorithm>

namespace zfuzz {
namespace {

// -- BinStringMap -----------------------------------------------------------------

// The map of one step, its model, and the key and value it may use.
struct MapCtx {
    BinStringMap& map;
    std::map<WString, WString>& m;
    const WString& key;
    const WString& value;
};

template <void (*body)(MapCtx&, Reader&)>
void onMap(State& s, Reader& in) {
    const Target<BinStringMap> t = pickTarget<BinStringMap>(s, in);
    const WString& key = pickString(in);
    const WString& value = pickString(in);
    if (t.obj == nullptr) {
        return;
    }
    MapCtx x{*t.obj, s.objs.at(t.id).strs, key, value};
    body(x, in);
}

void setKey(MapCtx& x, Reader&) {
    x.map.m_map[x.key] = x.value;
    x.m[x.key] = x.value;
}

void eraseKey(MapCtx& x, Reader&) { FUZZ_CHECK(x.map.m_map.erase(x.key) == x.m.erase(x.key)); }

void clearMap(MapCtx& x, Reader&) {
    x.map.m_map.clear();
    x.m.clear();
}

constexpr Op<State> kMapOps[] = {
    {"set a key", onMap<setKey>},
    {"erase a key", onMap<eraseKey>},
    {"clear", onMap<clearMap>},
    {"by-value copy or destruction", valueOp<BinStringMap>},
    {"operator=", assignOp<BinStringMap>},
};

// -- BinMapProperties -------------------------------------------------------------

// The outer map of one step, its model, the BinStringMap slot mi and the key it may use.
struct PropsCtx {
    State& s;
    decltype(BinMapProperties::m_map)& outer;
    std::map<WString, int>& m;
    std::size_t mi;
    const WString& key;
};

template <void (*body)(PropsCtx&, Reader&)>
void onProps(State& s, Reader& in) {
    const Target<BinMapProperties> t = pickTarget<BinMapProperties>(s, in);
    const std::size_t mi = in.below(s.maps.used);
    const WString& key = pickString(in);
    if (t.obj == nullptr) {
        return;
    }
    PropsCtx x{s, t.obj->m_map, s.objs.at(t.id).props, mi, key};
    body(x, in);
}

void storeSlotMap(PropsCtx& x, Reader& in) {
    if (in.bit()) {
        x.outer[x.key] = x.s.maps.h[x.mi];  // a new key first holds a fresh map of its own
    } else {
        x.outer.insert_or_assign(x.key, x.s.maps.h[x.mi]);
    }
    x.m[x.key] = x.s.maps.id[x.mi];
}

void eraseOuterKey(PropsCtx& x, Reader&) { FUZZ_CHECK(x.outer.erase(x.key) == x.m.erase(x.key)); }

void clearOuter(PropsCtx& x, Reader&) {
    x.outer.clear();
    x.m.clear();
}

void storedMapIntoSlot(PropsCtx& x, Reader&) {
    const auto it = x.outer.find(x.key);
    FUZZ_CHECK((it == x.outer.end()) == (x.m.count(x.key) == 0));
    if (it != x.outer.end()) {
        x.s.maps.h[x.mi] = it->second;
        x.s.maps.id[x.mi] = x.m.at(x.key);
    }
}

// Every holder of the inner map sees the change.
void changeInnerMap(PropsCtx& x, Reader& in) {
    const auto it = x.outer.find(x.key);
    if (it != x.outer.end() && it->second != nullptr) {
        const WString& innerKey = pickString(in);
        const WString& value = pickString(in);
        it->second->m_map[innerKey] = value;
        x.s.objs.at(x.m.at(x.key)).strs[innerKey] = value;
    }
}

constexpr Op<State> kPropsOps[] = {
    {"store a slot's map under a key", onProps<storeSlotMap>},
    {"erase a key", onProps<eraseOuterKey>},
    {"clear", onProps<clearOuter>},
    {"a stored map into a slot", onProps<storedMapIntoSlot>},
    {"change an inner map through the outer one", onProps<changeInnerMap>},
    {"by-value copy or destruction", valueOp<BinMapProperties>},
    {"operator=", assignOp<BinMapProperties>},
};

}  // namespace

void mapStep(State& s, Reader& in) { runOp(s, in, kMapOps); }

void propsStep(State& s, Reader& in) { runOp(s, in, kPropsOps); }

void printMapOps(std::FILE* out) {
    printTable(out, "kMapOps", kMapOps);
    printTable(out, "kPropsOps", kPropsOps);
}

void checkMap(const BinStringMap& map, const ModelObj& m) {
    FUZZ_CHECK(map.m_map.size() == m.strs.size());
    FUZZ_CHECK(std::equal(m.strs.begin(), m.strs.end(), map.m_map.begin()));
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

}  // namespace zfuzz
