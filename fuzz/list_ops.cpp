// Operations on a CGroupDataList, one of a slot's or a by-value one, with
// the handles of the CGroupData slots as elements.
#include "model.h"

#include <algorithm>
#include <iterator>

namespace zfuzz {
namespace {

// The list of one step, its model and the CGroupData slot g it may use.
struct ListCtx {
    State& s;
    CGroupDataList& l;
    std::vector<int>& m;
    std::size_t g;

    bool full() const { return m.size() >= kMaxElements; }
    const CGroupDataPtr& slot() const { return s.groups.h[g]; }
    int slotId() const { return s.groups.id[g]; }
};

// Reads the list and the slot, then runs body unless the list is an empty handle's.
template <void (*body)(ListCtx&, Reader&)>
void onList(State& s, Reader& in) {
    const Target<CGroupDataList> t = pickTarget<CGroupDataList>(s, in);
    const std::size_t g = in.below(s.groups.used);
    if (t.obj == nullptr) {
        return;
    }
    ListCtx x{s, *t.obj, s.objs.at(t.id).elems, g};
    body(x, in);
}

void pushBack(ListCtx& x, Reader&) {
    if (!x.full()) {
        x.l.push_back(x.slot());
        x.m.push_back(x.slotId());
    }
}

void pushFront(ListCtx& x, Reader&) {
    if (!x.full()) {
        x.l.push_front(x.slot());
        x.m.insert(x.m.begin(), x.slotId());
    }
}

void popBack(ListCtx& x, Reader&) {
    x.l.pop_back();
    if (!x.m.empty()) {
        x.m.pop_back();
    }
}

void popFront(ListCtx& x, Reader&) {
    x.l.pop_front();
    if (!x.m.empty()) {
        x.m.erase(x.m.begin());
    }
}

// At any position, the end included.
void eraseAt(ListCtx& x, Reader& in) {
    const std::size_t k = in.below(x.m.size() + 1);
    const auto next = x.l.erase(std::next(x.l.begin(), static_cast<std::ptrdiff_t>(k)));
    if (k < x.m.size()) {
        x.m.erase(x.m.begin() + static_cast<std::ptrdiff_t>(k));
        FUZZ_CHECK(std::distance(x.l.begin(), next) == static_cast<std::ptrdiff_t>(k));
    } else {
        FUZZ_CHECK(next == x.l.begin());
    }
}

// At any position, through the embedded list.
void insertThroughCollection(ListCtx& x, Reader& in) {
    if (x.full()) {
        return;
    }
    const std::size_t k = in.below(x.m.size() + 1);
    auto& list = x.l.getCollection();
    const auto it = list.insert(std::next(list.begin(), static_cast<std::ptrdiff_t>(k)), x.slot());
    FUZZ_CHECK(*it == x.slot());
    x.m.insert(x.m.begin() + static_cast<std::ptrdiff_t>(k), x.slotId());
}

void clear(ListCtx& x, Reader&) {
    x.l.clear();
    x.m.clear();
}

void overwriteFrontOrBack(ListCtx& x, Reader& in) {
    if (x.m.empty()) {
        return;
    }
    if (in.bit()) {
        x.l.front() = x.slot();
        x.m.front() = x.slotId();
    } else {
        x.l.back() = x.slot();
        x.m.back() = x.slotId();
    }
}

void elementIntoSlot(ListCtx& x, Reader& in) {
    if (x.m.empty()) {
        return;
    }
    const std::size_t k = in.below(x.m.size());
    x.s.groups.h[x.g] = *std::next(x.l.begin(), static_cast<std::ptrdiff_t>(k));
    x.s.groups.id[x.g] = x.m[k];
}

// The records keep their counts.
void reorderInPlace(ListCtx& x, Reader&) {
    x.l.getCollection().reverse();
    std::reverse(x.m.begin(), x.m.end());
}

// Any range, possibly empty, through the embedded list.
void eraseRange(ListCtx& x, Reader& in) {
    const std::size_t first = in.below(x.m.size() + 1);
    const std::size_t last = first + in.below(x.m.size() - first + 1);
    auto& list = x.l.getCollection();
    list.erase(std::next(list.begin(), static_cast<std::ptrdiff_t>(first)),
               std::next(list.begin(), static_cast<std::ptrdiff_t>(last)));
    x.m.erase(x.m.begin() + static_cast<std::ptrdiff_t>(first), x.m.begin() + static_cast<std::ptrdiff_t>(last));
}

constexpr Op<State> kListOps[] = {
    {"push_back", onList<pushBack>},
    {"push_front", onList<pushFront>},
    {"pop_back", onList<popBack>},
    {"pop_front", onList<popFront>},
    {"erase", onList<eraseAt>},
    {"insert through getCollection", onList<insertThroughCollection>},
    {"clear", onList<clear>},
    {"overwrite the first or last element", onList<overwriteFrontOrBack>},
    {"an element's record into a slot", onList<elementIntoSlot>},
    {"reorder in place", onList<reorderInPlace>},
    {"erase a range through getCollection", onList<eraseRange>},
    {"by-value copy or destruction", valueOp<CGroupDataList>},
    {"operator=", assignOp<CGroupDataList>},
};

}  // namespace

void listStep(State& s, Reader& in) { runOp(s, in, kListOps); }

void checkList(const State& s, const CGroupDataList& l, const ModelObj& m) {
    checkSequence<CGroupData>(s, l, m.elems);
}

}  // namespace zfuzz
