// Operations on a LocalAddContactVector, one of a slot's or a by-value one,
// with the handles of the LocalAddContact slots as elements, and its own
// elements inserted into it.
#include "sequence_ops.h"

namespace zfuzz {
namespace {

using Vector = LocalAddContactVector;
using VectorCtx = SequenceCtx<Vector>;

//! element k through operator[]
LocalAddContactPtr& elem(VectorCtx& x, std::size_t k) { return x.coll[static_cast<std::int32_t>(k)]; }

// Appends one of its own elements, across growth too.
void pushBackOwn(VectorCtx& x, Reader& in) {
    // The size test keeps the collection within kMaxElements, and the empty test is needed because
    // an empty collection has no index to draw.
    if (!x.full() && !x.m.empty()) {
        const std::size_t k = in.below(x.m.size());
        // The argument is a reference into the vector's own storage, so when this append
        // reallocates, the handle must still arrive intact. The model holds plain ids and shows
        // which record is expected.
        x.coll.push_back(elem(x, k));
        x.m.push_back(x.m[k]);
    }
}

// Before any position, the end included.
void insert(VectorCtx& x, Reader& in) {
    if (x.full()) {
        return;
    }
    // One more than the size, so k == size stands for the end and an empty collection still has
    // one valid position.
    const std::size_t k = in.below(x.m.size() + 1);
    const auto it = x.coll.insert(x.at(k), x.slot());
    FUZZ_CHECK(x.indexOf(it) == static_cast<std::ptrdiff_t>(k));
    x.m.insert(x.modelAt(k), x.slotId());
}

// Position k and source j are drawn independently, so the source may lie before, at or behind the
// gap. With ids {5, 7}, k = 0 and j = 1 the result is {7, 5, 7}: the inserted handle is the one at
// j before anything shifted.
void insertOwn(VectorCtx& x, Reader& in) {
    if (x.full() || x.m.empty()) {
        return;
    }
    const std::size_t k = in.below(x.m.size() + 1);
    const std::size_t j = in.below(x.m.size());
    const int id = x.m[j];
    const auto it = x.coll.insert(x.at(k), elem(x, j));
    FUZZ_CHECK(x.indexOf(it) == static_cast<std::ptrdiff_t>(k));
    x.m.insert(x.modelAt(k), id);
}

// One element; the end iterator is not allowed.
void eraseAt(VectorCtx& x, Reader& in) {
    if (x.m.empty()) {
        return;
    }
    const std::size_t k = in.below(x.m.size());
    const auto it = x.coll.erase(x.at(k));
    // After removal of the last element, k equals the new size and the returned iterator is the
    // end.
    FUZZ_CHECK(x.indexOf(it) == static_cast<std::ptrdiff_t>(k));
    x.m.erase(x.modelAt(k));
}

// Any range, possibly empty.
void eraseRange(VectorCtx& x, Reader& in) {
    const std::size_t first = in.below(x.m.size() + 1);
    // The length is drawn from what remains behind first, so last never passes the end. With 5
    // elements and first = 2, the draw is 0 to 3 and last is 2 to 5.
    const std::size_t last = first + in.below(x.m.size() - first + 1);
    const auto it = x.coll.erase(x.at(first), x.at(last));
    FUZZ_CHECK(x.indexOf(it) == static_cast<std::ptrdiff_t>(first));
    x.m.erase(x.modelAt(first), x.modelAt(last));
}

// The size stays the same, so a full collection is accepted too.
void overwriteWithSlot(VectorCtx& x, Reader& in) {
    if (!x.m.empty()) {
        const std::size_t k = in.below(x.m.size());
        elem(x, k) = x.slot();
        x.m[k] = x.slotId();
    }
}

// With another element, or itself.
void overwriteWithElement(VectorCtx& x, Reader& in) {
    if (!x.m.empty()) {
        const std::size_t k = in.below(x.m.size());
        const std::size_t j = in.below(x.m.size());
        // With k == j this is a self-assignment, which must leave the handle and its record as
        // they were.
        elem(x, k) = elem(x, j);
        x.m[k] = x.m[j];
    }
}

// The opposite direction: the collection stays as it is and the slot changes. Handle and id must
// be replaced together, since later steps take both from the slot.
void elementIntoSlot(VectorCtx& x, Reader& in) {
    if (!x.m.empty()) {
        const std::size_t k = in.below(x.m.size());
        x.slots().h[x.slotIndex] = elem(x, k);
        x.slots().id[x.slotIndex] = x.m[k];
    }
}

// Changes the storage only, so that assignment meets every capacity.
void reserveOrShrink(VectorCtx& x, Reader& in) {
    if (in.bit()) {
        // A request at or below the present capacity has no effect. The model has no notion of
        // capacity, so it is left alone.
        x.coll.getCollection().reserve(in.below(kMaxElements + 1));
    } else {
        x.coll.getCollection().shrink_to_fit();
    }
}

// Entries wrapped in onSequence read the target and slot before any input of their own, even those
// that ignore the slot, such as clear.
constexpr Op<State> kVectorOps[] = {
    {"push_back", onSequence<Vector, pushBack<Vector>>},
    {"push_back of an own element", onSequence<Vector, pushBackOwn>},
    {"insert", onSequence<Vector, insert>},
    {"insert of an own element", onSequence<Vector, insertOwn>},
    {"pop_back", onSequence<Vector, popBack<Vector>>},
    {"erase", onSequence<Vector, eraseAt>},
    {"erase a range", onSequence<Vector, eraseRange>},
    {"clear", onSequence<Vector, clearAll<Vector>>},
    {"overwrite an element with a slot's handle", onSequence<Vector, overwriteWithSlot>},
    {"overwrite an element with another", onSequence<Vector, overwriteWithElement>},
    {"an element's record into a slot", onSequence<Vector, elementIntoSlot>},
    {"reserve or shrink_to_fit", onSequence<Vector, reserveOrShrink>},
    {"by-value copy or destruction", valueOp<Vector>},
    {"operator=", assignOp<Vector>},
};

}  // namespace

void vectorStep(State& s, Reader& in) { runOp(s, in, kVectorOps); }

void printVectorOps(std::FILE* out) { printTable(out, "kVectorOps", kVectorOps); }

// Beyond the shared check, this covers iterator subtraction and operator[]. Elements are compared
// by the record they point to, not by its contents.
void checkVector(const State& s, const LocalAddContactVector& v, const ModelObj& m) {
    checkSequence<LocalAddContact>(s, v, m.elems);
    FUZZ_CHECK(static_cast<std::size_t>(v.end() - v.begin()) == m.elems.size());
    for (std::size_t i = 0; i < m.elems.size(); ++i) {
        FUZZ_CHECK(v[static_cast<std::int32_t>(i)] == real<LocalAddContact>(s, m.elems[i]));
    }
}

}  // namespace zfuzz
