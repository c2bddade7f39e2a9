// Operations on a LocalAddContactVector, one of a slot's or a by-value one,
// with the handles of the LocalAddContact slots as elements, and its own
// elements inserted into it.
#include "model.h"

#include <iterator>

namespace zfuzz {
namespace {

// The vector of one step, its model and the LocalAddContact slot c it may use.
struct VectorCtx {
    State& s;
    LocalAddContactVector& v;
    std::vector<int>& m;
    std::size_t c;

    bool full() const { return m.size() >= kMaxElements; }
    const LocalAddContactPtr& slot() const { return s.contacts.h[c]; }
    int slotId() const { return s.contacts.id[c]; }
    LocalAddContactPtr& operator[](std::size_t k) { return v[static_cast<std::int32_t>(k)]; }
    auto at(std::size_t k) { return v.begin() + static_cast<std::ptrdiff_t>(k); }
    auto modelAt(std::size_t k) { return m.begin() + static_cast<std::ptrdiff_t>(k); }
    std::ptrdiff_t indexOf(LocalAddContactVector::iterator it) { return it - v.begin(); }
};

// Reads the vector and the slot, then runs body unless the vector is an empty handle's.
template <void (*body)(VectorCtx&, Reader&)>
void onVector(State& s, Reader& in) {
    const Target<LocalAddContactVector> t = pickTarget<LocalAddContactVector>(s, in);
    const std::size_t c = in.below(s.contacts.used);
    if (t.obj == nullptr) {
        return;
    }
    VectorCtx x{s, *t.obj, s.objs.at(t.id).elems, c};
    body(x, in);
}

void pushBack(VectorCtx& x, Reader&) {
    if (!x.full()) {
        x.v.push_back(x.slot());
        x.m.push_back(x.slotId());
    }
}

// Appends one of its own elements, across growth too.
void pushBackOwn(VectorCtx& x, Reader& in) {
    if (!x.full() && !x.m.empty()) {
        const std::size_t k = in.below(x.m.size());
        x.v.push_back(x[k]);
        x.m.push_back(x.m[k]);
    }
}

// Before any position, the end included.
void insert(VectorCtx& x, Reader& in) {
    if (x.full()) {
        return;
    }
    const std::size_t k = in.below(x.m.size() + 1);
    const auto it = x.v.insert(x.at(k), x.slot());
    FUZZ_CHECK(x.indexOf(it) == static_cast<std::ptrdiff_t>(k));
    x.m.insert(x.modelAt(k), x.slotId());
}

void insertOwn(VectorCtx& x, Reader& in) {
    if (x.full() || x.m.empty()) {
        return;
    }
    const std::size_t k = in.below(x.m.size() + 1);
    const std::size_t j = in.below(x.m.size());
    const int id = x.m[j];
    const auto it = x.v.insert(x.at(k), x[j]);
    FUZZ_CHECK(x.indexOf(it) == static_cast<std::ptrdiff_t>(k));
    x.m.insert(x.modelAt(k), id);
}

void popBack(VectorCtx& x, Reader&) {
    x.v.pop_back();
    if (!x.m.empty()) {
        x.m.pop_back();
    }
}

// One element; the end iterator is not allowed.
void eraseAt(VectorCtx& x, Reader& in) {
    if (x.m.empty()) {
        return;
    }
    const std::size_t k = in.below(x.m.size());
    const auto it = x.v.erase(x.at(k));
    FUZZ_CHECK(x.indexOf(it) == static_cast<std::ptrdiff_t>(k));
    x.m.erase(x.modelAt(k));
}

// Any range, possibly empty.
void eraseRange(VectorCtx& x, Reader& in) {
    const std::size_t first = in.below(x.m.size() + 1);
    const std::size_t last = first + in.below(x.m.size() - first + 1);
    const auto it = x.v.erase(x.at(first), x.at(last));
    FUZZ_CHECK(x.indexOf(it) == static_cast<std::ptrdiff_t>(first));
    x.m.erase(x.modelAt(first), x.modelAt(last));
}

void clear(VectorCtx& x, Reader&) {
    x.v.clear();
    x.m.clear();
}

void overwriteWithSlot(VectorCtx& x, Reader& in) {
    if (!x.m.empty()) {
        const std::size_t k = in.below(x.m.size());
        x[k] = x.slot();
        x.m[k] = x.slotId();
    }
}

// With another element, or itself.
void overwriteWithElement(VectorCtx& x, Reader& in) {
    if (!x.m.empty()) {
        const std::size_t k = in.below(x.m.size());
        const std::size_t j = in.below(x.m.size());
        x[k] = x[j];
        x.m[k] = x.m[j];
    }
}

void elementIntoSlot(VectorCtx& x, Reader& in) {
    if (!x.m.empty()) {
        const std::size_t k = in.below(x.m.size());
        x.s.contacts.h[x.c] = x[k];
        x.s.contacts.id[x.c] = x.m[k];
    }
}

// Changes the storage only, so that assignment meets every capacity.
void reserveOrShrink(VectorCtx& x, Reader& in) {
    if (in.bit()) {
        x.v.getCollection().reserve(in.below(kMaxElements + 1));
    } else {
        x.v.getCollection().shrink_to_fit();
    }
}

constexpr Op<State> kVectorOps[] = {
    {"push_back", onVector<pushBack>},
    {"push_back of an own element", onVector<pushBackOwn>},
    {"insert", onVector<insert>},
    {"insert of an own element", onVector<insertOwn>},
    {"pop_back", onVector<popBack>},
    {"erase", onVector<eraseAt>},
    {"erase a range", onVector<eraseRange>},
    {"clear", onVector<clear>},
    {"overwrite an element with a slot's handle", onVector<overwriteWithSlot>},
    {"overwrite an element with another", onVector<overwriteWithElement>},
    {"an element's record into a slot", onVector<elementIntoSlot>},
    {"reserve or shrink_to_fit", onVector<reserveOrShrink>},
    {"by-value copy or destruction", valueOp<LocalAddContactVector>},
    {"operator=", assignOp<LocalAddContactVector>},
};

}  // namespace

void vectorStep(State& s, Reader& in) { runOp(s, in, kVectorOps); }

void checkVector(const State& s, const LocalAddContactVector& v, const ModelObj& m) {
    checkSequence<LocalAddContact>(s, v, m.elems);
    FUZZ_CHECK(static_cast<std::size_t>(v.end() - v.begin()) == m.elems.size());
    for (std::size_t i = 0; i < m.elems.size(); ++i) {
        FUZZ_CHECK(v[static_cast<std::int32_t>(i)] == real<LocalAddContact>(s, m.elems[i]));
    }
}

}  // namespace zfuzz
