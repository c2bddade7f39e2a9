// Operations on a CGroupDataList, one of a slot's or a by-value one, with
// the handles of the CGroupData slots as elements.
#include "sequence_ops.h"

#include <algorithm>

namespace zfuzz {
namespace {

using List = CGroupDataList;
using ListCtx = SequenceCtx<List>;

void pushFront(ListCtx& x, Reader&) {
    if (!x.full()) {
        x.coll.push_front(x.slot());
        x.m.insert(x.m.begin(), x.slotId());
    }
}

// The library's pop_front runs on an empty list too; the model then stays empty, so the call is
// expected to change nothing.
void popFront(ListCtx& x, Reader&) {
    x.coll.pop_front();
    if (!x.m.empty()) {
        x.m.erase(x.m.begin());
    }
}

// At any position, the end included.
void eraseAt(ListCtx& x, Reader& in) {
    const std::size_t k = in.below(x.m.size() + 1);
    const auto next = x.coll.erase(x.at(k));
    if (k < x.m.size()) {
        x.m.erase(x.modelAt(k));
        // The model has already shrunk, so k is now the index of the element after the erased one,
        // or the end if the last was erased.
        FUZZ_CHECK(x.indexOf(next) == static_cast<std::ptrdiff_t>(k));
    } else {
        // Erasing at the end must return begin and leave the list as it was, so the model is not
        // touched.
        FUZZ_CHECK(next == x.coll.begin());
    }
}

// At any position, through the embedded list.
void insertThroughCollection(ListCtx& x, Reader& in) {
    if (x.full()) {
        return;
    }
    const std::size_t k = in.below(x.m.size() + 1);
    auto& list = x.coll.getCollection();
    const auto it = list.insert(std::next(list.begin(), static_cast<std::ptrdiff_t>(k)), x.slot());
    FUZZ_CHECK(*it == x.slot());
    x.m.insert(x.modelAt(k), x.slotId());
}

// front() and back() need an element, so an empty list is left alone. With one element both
// choices overwrite the same one.
void overwriteFrontOrBack(ListCtx& x, Reader& in) {
    if (x.m.empty()) {
        return;
    }
    if (in.bit()) {
        x.coll.front() = x.slot();
        x.m.front() = x.slotId();
    } else {
        x.coll.back() = x.slot();
        x.m.back() = x.slotId();
    }
}

void elementIntoSlot(ListCtx& x, Reader& in) {
    if (x.m.empty()) {
        return;
    }
    // The element at k is read, so the end is excluded, and the check above keeps the bound
    // positive for below().
    const std::size_t k = in.below(x.m.size());
    x.slots().h[x.slotIndex] = *x.at(k);
    x.slots().id[x.slotIndex] = x.m[k];
}

// The records keep their counts.
void reorderInPlace(ListCtx& x, Reader&) {
    x.coll.getCollection().reverse();
    std::reverse(x.m.begin(), x.m.end());
}

// Any range, possibly empty, through the embedded list.
void eraseRange(ListCtx& x, Reader& in) {
    const std::size_t first = in.below(x.m.size() + 1);
    // With 5 elements and first 2, the bound is 4 and last falls in 2 to 5. With first 5 the bound
    // is 1, so last is 5 and the range is empty.
    const std::size_t last = first + in.below(x.m.size() - first + 1);
    auto& list = x.coll.getCollection();
    list.erase(std::next(list.begin(), static_cast<std::ptrdiff_t>(first)),
               std::next(list.begin(), static_cast<std::ptrdiff_t>(last)));
    x.m.erase(x.modelAt(first), x.modelAt(last));
}

// A byte selects an entry modulo the table's size: with 13 entries, 17 selects index 4, erase.
// Adding, removing or moving an entry changes what existing inputs do.
constexpr Op<State> kListOps[] = {
    {"push_back", onSequence<List, pushBack<List>>},
    {"push_front", onSequence<List, pushFront>},
    {"pop_back", onSequence<List, popBack<List>>},
    {"pop_front", onSequence<List, popFront>},
    {"erase", onSequence<List, eraseAt>},
    {"insert through getCollection", onSequence<List, insertThroughCollection>},
    {"clear", onSequence<List, clearAll<List>>},
    {"overwrite the first or last element", onSequence<List, overwriteFrontOrBack>},
    {"an element's record into a slot", onSequence<List, elementIntoSlot>},
    {"reorder in place", onSequence<List, reorderInPlace>},
    {"erase a range through getCollection", onSequence<List, eraseRange>},
    {"by-value copy or destruction", valueOp<List>},
    {"operator=", assignOp<List>},
};

}  // namespace

void listStep(State& s, Reader& in) { runOp(s, in, kListOps); }

void printListOps(std::FILE* out) { printTable(out, "kListOps", kListOps); }

void checkList(const State& s, const CGroupDataList& l, const ModelObj& m) { checkSequence<CGroupData>(s, l, m.elems); }

}  // namespace zfuzz
