// What the list and vector families share: the context of one step and the
// operations both collections have with the same meaning.
#pragma once

#include "model.h"

#include <iterator>

namespace zfuzz {

// The collection of one step (a slot's or a by-value one), its model, and
// the slot of its record class that the step may use.
template <class C>
struct SequenceCtx {
    using Record = typename C::record_type;

    State& s;
    C& coll;
    std::vector<int>& m;
    std::size_t slotIndex;

    bool full() const { return m.size() >= kMaxElements; }
    Bank<Record>& slots() const { return s.bank<Record>(); }
    const Ptr<Record>& slot() const { return slots().h[slotIndex]; }
    int slotId() const { return slots().id[slotIndex]; }
    auto at(std::size_t k) { return std::next(coll.begin(), static_cast<std::ptrdiff_t>(k)); }
    auto modelAt(std::size_t k) { return m.begin() + static_cast<std::ptrdiff_t>(k); }
    std::ptrdiff_t indexOf(typename C::iterator it) { return std::distance(coll.begin(), it); }
};

// Reads the collection and the slot, then runs body unless the collection
// is an empty handle's.
template <class C, void (*body)(SequenceCtx<C>&, Reader&)>
void onSequence(State& s, Reader& in) {
    const Target<C> t = pickTarget<C>(s, in);
    const std::size_t slot = in.below(s.bank<typename C::record_type>().used);
    if (t.obj == nullptr) {
        return;
    }
    SequenceCtx<C> x{s, *t.obj, s.objs.at(t.id).elems, slot};
    body(x, in);
}

template <class C>
void pushBack(SequenceCtx<C>& x, Reader&) {
    if (!x.full()) {
        x.coll.push_back(x.slot());
        x.m.push_back(x.slotId());
    }
}

// On an empty collection: nothing happens.
template <class C>
void popBack(SequenceCtx<C>& x, Reader&) {
    x.coll.pop_back();
    if (!x.m.empty()) {
        x.m.pop_back();
    }
}

template <class C>
void clearAll(SequenceCtx<C>& x, Reader&) {
    x.coll.clear();
    x.m.clear();
}

}  // namespace zfuzz
