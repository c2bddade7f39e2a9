// What only vector collections do: indexing, inserting and erasing in the
// middle (a range among them), their own elements surviving growth, assignment
// into smaller storage, and failed growth; what vectors share with lists is in
// sequence_collection_test.cpp.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <zevororeza/core/vector_collection.h>
#include <zevororeza/records/contacts/groups_contacts.h>

#include "support/all_classes.h"
#include "support/collections.h"
#include "support/fault_alloc.h"
#include "support/probe.h"

namespace ztest {
namespace {

// Checks the operations that belong to vector collections alone, once for each vector type in
// VectorCases. The tests compare raw record pointers for order and identity, and reference counts
// for ownership: a record held by a local handle and one slot counts 2, and one held by the vector
// alone counts 1. Several tests first fill the vector to its capacity, so that the next insertion
// has to reallocate. The second suite makes allocations fail during growth and copying, then
// checks that contents and counts are as they were before the call.
template <class C, class = void>
struct HasPushFront : std::false_type {};
// Chosen only when push_front with a const value_type& is a valid call on C; otherwise
// substitution fails quietly and the false primary template remains.
template <class C>
struct HasPushFront<C,
                    std::void_t<decltype(std::declval<C&>().push_front(std::declval<const typename C::value_type&>()))>>
    : std::true_type {};
template <class C, class = void>
struct HasPopFront : std::false_type {};
template <class C>
struct HasPopFront<C, std::void_t<decltype(std::declval<C&>().pop_front())>> : std::true_type {};

// A detector that was false for every type would let the negative check in SignaturesOfAccessors
// pass without proving anything, so both are first shown a class where they must be true.
static_assert(HasPushFront<CGroupDataList>::value && HasPopFront<CGroupDataList>::value,
              "the detectors must see the list collection's front operations");

template <class C>
class VectorCollectionTest : public ::testing::Test {};
// The behaviour is one template: the cases run on a few vectors of different
// families; every named vector holds, shares and releases records of its own
// class in EveryCollection (all_classes_test.cpp).
using VectorCases = ::testing::Types<LocalAddContactVector, CIMTextMessageVector, DB_MSGVector>;
TYPED_TEST_SUITE(VectorCollectionTest, VectorCases);
// A second suite over the same vector types, whose fixture comes from WatchesAllocator; the
// failure sweeps below run in it.
template <class T>
using VectorCollectionAllocations = WatchesAllocator<VectorCollectionTest<T>>;
TYPED_TEST_SUITE(VectorCollectionAllocations, VectorCases);

TYPED_TEST(VectorCollectionTest, SignaturesOfAccessors) {
    using C = TypeParam;
    using H = typename C::value_type;
    static_assert(!HasPushFront<C>::value && !HasPopFront<C>::value,
                  "a vector collection has no push_front or pop_front");
    static_assert(std::is_same<decltype(std::declval<C&>()[std::int32_t{0}]), H&>::value &&
                      std::is_same<decltype(std::declval<const C&>()[std::int32_t{0}]), const H&>::value,
                  "operator[] gives a modifiable handle on a modifiable vector, a read-only one otherwise");
}

TYPED_TEST(VectorCollectionTest, PushBackIndexFrontBack) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    zevororeza::Ptr<TypeParam> vec;
    H a, b, c;
    vec->push_back(a);
    vec->push_back(b);
    vec->push_back(c);
    ASSERT_EQ(vec->size(), 3);
    EXPECT_EQ(static_cast<R*>((*vec)[0]), a);
    EXPECT_EQ(static_cast<R*>((*vec)[1]), b);
    EXPECT_EQ(static_cast<R*>((*vec)[2]), c);
    const TypeParam& view = *vec;
    const std::int32_t last = view.size() - 1;
    EXPECT_EQ(static_cast<R*>(view[last]), c);
    EXPECT_EQ(static_cast<R*>(view.front()), a);
    EXPECT_EQ(static_cast<R*>(view.back()), c);
    EXPECT_EQ(static_cast<R*>(vec->front()), a);
    EXPECT_EQ(static_cast<R*>(vec->back()), c);
    // One reference is the local handle's and one is the slot's; reading through front, back and
    // operator[] has left none behind.
    EXPECT_EQ(countOf(a), 2);

    std::vector<R*> backwards;
    for (auto it = view.rbegin(); it != view.rend(); ++it) {
        backwards.push_back(*it);
    }
    EXPECT_EQ(backwards, (std::vector<R*>{c, b, a}));

    // Overwriting through operator[] releases the record given up.
    (*vec)[1] = a;
    // b falls from 2 to 1 as slot 1 lets go of it, while a rises to 3: its local handle, slot 0
    // and slot 1.
    EXPECT_EQ(countOf(b), 1);
    EXPECT_EQ(countOf(a), 3);
    vec->pop_back();
    EXPECT_EQ(countOf(c), 1);
    vec->clear();
    EXPECT_EQ(countOf(a), 1);
    EXPECT_TRUE(vec->empty());
}

TYPED_TEST(VectorCollectionTest, InsertAtBeginAndAtEnd) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    zevororeza::Ptr<TypeParam> vec;
    H a, b, n, e;
    vec->push_back(a);
    vec->push_back(b);
    // The returned iterator is the one to use afterwards, since an insertion that reallocates
    // invalidates those taken before it.
    auto it = vec->insert(vec->begin(), n);
    EXPECT_TRUE(it == vec->begin());
    EXPECT_EQ(static_cast<R*>(*it), n);
    EXPECT_EQ(recordsOf(*vec), (std::vector<R*>{n, a, b}));
    it = vec->insert(vec->end(), e);
    EXPECT_TRUE(it == std::prev(vec->end()));
    EXPECT_EQ(recordsOf(*vec), (std::vector<R*>{n, a, b, e}));
    EXPECT_EQ(countOf(n), 2);
    EXPECT_EQ(countOf(e), 2);
}

// The appended value is taken before the storage grows or elements move.
TYPED_TEST(VectorCollectionTest, OwnElementSurvivesGrowthAndShifting) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    zevororeza::Ptr<TypeParam> vec;
    vec->push_back(H());
    // Leaves size equal to capacity, so the next push_back must move to new storage.
    fillToCapacity(*vec);
    // A raw pointer adds no reference, so the count checked below is made up of the vector's slots
    // alone.
    R* const first = vec->front();
    auto capacity = vec->m_vec1.capacity();
    // The argument refers to a slot in the storage that is about to be replaced. Were it read
    // after the old storage was given up, the reference would dangle.
    vec->push_back(vec->front());
    EXPECT_GT(vec->m_vec1.capacity(), capacity);
    EXPECT_EQ(static_cast<R*>(vec->back()), first);
    EXPECT_EQ(countOf(first), 2);

    // Puts a record held only once at the end. Without it, a growth that left no spare room would
    // make the last element the record in first, already held twice, and the count after the
    // insertion would be 3 instead of 2.
    vec->push_back(H());
    fillToCapacity(*vec);
    capacity = vec->m_vec1.capacity();
    R* const last = vec->back();
    auto it = vec->insert(vec->begin(), vec->back());
    EXPECT_GT(vec->m_vec1.capacity(), capacity);
    EXPECT_EQ(static_cast<R*>(*it), last);
    EXPECT_EQ(static_cast<R*>(vec->back()), last);
    EXPECT_EQ(countOf(last), 2);

    // With room to spare the elements shift up in place, the source among them.
    vec->getCollection().reserve(vec->getCollection().size() + 1);
    // Read after the reserve, so that an equal capacity later shows the insertion shifted elements
    // in place and did not reallocate.
    capacity = vec->m_vec1.capacity();
    R* const second = (*vec)[1];
    const std::int32_t before = vec->size();
    // The vector starts with last, first; inserting a copy of slot 1 at the front must give first,
    // last, first. Were the argument read after the shift, slot 1 would already hold last and the
    // wrong record would be inserted.
    it = vec->insert(vec->begin(), (*vec)[1]);
    EXPECT_EQ(vec->m_vec1.capacity(), capacity);
    EXPECT_EQ(vec->size(), before + 1);
    EXPECT_EQ(static_cast<R*>(*it), second);
    EXPECT_EQ(static_cast<R*>((*vec)[2]), second);
    EXPECT_EQ(static_cast<R*>((*vec)[1]), last);
}

TYPED_TEST(VectorCollectionTest, EraseOneElement) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    zevororeza::Ptr<TypeParam> vec;
    H a, b, c;
    vec->push_back(a);
    vec->push_back(b);
    vec->push_back(c);
    // Erasing index 1 of a, b, c moves c down, and the returned iterator points at that same
    // index, now c. Erasing the final element, as done next, returns end().
    auto it = vec->erase(vec->begin() + 1);
    EXPECT_TRUE(it == vec->begin() + 1);
    EXPECT_EQ(static_cast<R*>(*it), c);
    EXPECT_EQ(recordsOf(*vec), (std::vector<R*>{a, c}));
    EXPECT_EQ(countOf(b), 1);
    it = vec->erase(vec->begin() + 1);
    EXPECT_TRUE(it == vec->end());
    EXPECT_EQ(countOf(c), 1);

    // A record stored twice and nowhere else keeps its last reference while
    // the elements after the erased one move down.
    vec->push_back(H());
    R* const twice = vec->back();
    vec->push_back(vec->back());
    vec->push_back(b);
    ASSERT_EQ(countOf(twice), 2);
    // The record in slot 2 moves over the same record in slot 1. Releasing one reference too many
    // here would destroy it, as no handle outside the vector holds it.
    vec->erase(vec->begin() + 1);
    EXPECT_EQ(recordsOf(*vec), (std::vector<R*>{a, twice, b}));
    EXPECT_EQ(countOf(twice), 1);
}

TYPED_TEST(VectorCollectionTest, EraseRange) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    zevororeza::Ptr<TypeParam> vec;
    H a, b, c, d, e;
    for (const H* h : {&a, &b, &c, &d, &e}) {
        vec->push_back(*h);
    }
    // An empty range removes nothing and returns its own position; no count changes.
    auto it = vec->erase(vec->begin() + 2, vec->begin() + 2);
    EXPECT_TRUE(it == vec->begin() + 2);
    EXPECT_EQ(vec->size(), 5);
    EXPECT_EQ(countOf(c), 2);

    // The range is half-open: indices 1 and 2 go, so b and c are released, and d and e move down
    // with their counts still at 2.
    it = vec->erase(vec->begin() + 1, vec->begin() + 3);
    EXPECT_TRUE(it == vec->begin() + 1);
    EXPECT_EQ(recordsOf(*vec), (std::vector<R*>{a, d, e}));
    EXPECT_EQ(countOf(b), 1);
    EXPECT_EQ(countOf(c), 1);
    EXPECT_EQ(countOf(d), 2);

    it = vec->erase(vec->begin(), vec->end());
    EXPECT_TRUE(it == vec->end());
    EXPECT_TRUE(vec->empty());
    EXPECT_EQ(countOf(a), 1);
    EXPECT_EQ(countOf(e), 1);
}

TYPED_TEST(VectorCollectionTest, AssigningTwoToFiveReleasesTheSurplus) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    zevororeza::Ptr<TypeParam> target, source;
    // Starts from empty handles because the vector constructor copies its argument: five copies of
    // a default handle would all share one record. The loop then gives each its own.
    std::vector<H> old(5, H(false));
    for (H& h : old) {
        h = H();
        target->push_back(h);
    }
    H x, y;
    source->push_back(x);
    source->push_back(y);
    // Assigns the collections, not the handles, so target and source stay separate objects and the
    // operator returns the target itself.
    EXPECT_EQ(&(*target = *source), static_cast<TypeParam*>(target));
    EXPECT_EQ(recordsOf(*target), (std::vector<R*>{x, y}));
    for (const H& h : old) {
        EXPECT_EQ(countOf(h), 1);
    }
    // The local handle, the source's slot and the target's slot.
    EXPECT_EQ(countOf(x), 3);
    EXPECT_EQ(countOf(y), 3);
    EXPECT_EQ(countOf(target), 1) << "the target keeps its own count";

    // A source larger than the target's storage: the target gets new storage.
    for (const H& h : old) {
        source->push_back(h);
    }
    target->getCollection().shrink_to_fit();
    // shrink_to_fit is only a request, so the precondition is checked: the source now holds 2 + 5
    // = 7 handles, and the target must have room for fewer.
    ASSERT_LT(target->m_vec1.capacity(), 7u);
    *target = *source;
    EXPECT_EQ(recordsOf(*target), recordsOf(*source));
    // Still 3, not 4: the reference held by the target's earlier slot was given back when its
    // contents were replaced.
    EXPECT_EQ(countOf(x), 3);
    EXPECT_EQ(countOf(old[4]), 3);
}

// The copying factory: a new vector of count 0 with the source's handles in
// order, its own storage, and one more reference on every record.
TYPED_TEST(VectorCollectionTest, CreateCopyHoldsTheSourcesHandles) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    zevororeza::Ptr<TypeParam> source;
    H a, b;
    source->push_back(a);
    source->push_back(b);
    source->push_back(a);
    TypeParam* const raw = TypeParam::CreateCopy(*source);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(countOf(raw), 0);
    zevororeza::Ptr<TypeParam> copy(raw);
    EXPECT_EQ(recordsOf(*copy), (std::vector<R*>{a, b, a}));
    EXPECT_NE(copy->m_vec1.data(), source->m_vec1.data());
    EXPECT_EQ(countOf(a), 5);
    EXPECT_EQ(countOf(b), 3);
    copy = zevororeza::Ptr<TypeParam>(nullptr);
    EXPECT_EQ(countOf(a), 3);
    EXPECT_EQ(countOf(b), 2);
    EXPECT_EQ(recordsOf(*source), (std::vector<R*>{a, b, a}));
    auto adopted = zevororeza::adopt_new(TypeParam::CreateCopy(*source));
    EXPECT_EQ(countOf(adopted), 1);
    EXPECT_EQ(countOf(a), 5);
}

// -- allocation failures ------------------------------------------------------

TYPED_TEST(VectorCollectionAllocations, FailedGrowthKeepsTheElements) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    struct State {
        zevororeza::Ptr<TypeParam> vec;
        H a, b, h;
        // Raw pointers, so that this snapshot does not raise the counts it is compared with.
        std::vector<R*> records;
    };
    auto setup = [] {
        State s;
        s.vec->push_back(s.a);
        s.vec->push_back(s.b);
        fillToCapacity(*s.vec);
        s.records = recordsOf(*s.vec);
        return s;
    };
    auto unchanged = [](State& s) {
        EXPECT_EQ(recordsOf(*s.vec), s.records);
        // The vector was full at setup, so a capacity equal to the old size means the original
        // storage is still in use.
        EXPECT_EQ(s.vec->m_vec1.capacity(), s.records.size());
        for (R* r : s.records) {
            // a and b are held by a local handle and a slot; the records added by fillToCapacity
            // are held by their slot alone.
            EXPECT_EQ(countOf(r), r == static_cast<R*>(s.a) || r == static_cast<R*>(s.b) ? 2 : 1);
        }
        EXPECT_EQ(countOf(s.h), 1);
    };
    // The lower bound of 1 guards against a sweep in which no allocation failed, which would leave
    // the checks in unchanged without meaning. The vector is full, so each operation below has to
    // allocate.
    EXPECT_GE(sweepAllocationFailures(
                  setup, [](State& s) { s.vec->push_back(s.h); }, unchanged),
              1);
    EXPECT_GE(sweepAllocationFailures(
                  setup, [](State& s) { s.vec->insert(s.vec->begin(), s.h); }, unchanged),
              1);
    // Here the value is one of the vector's own elements: any reference taken on it before the
    // failure must be given back, which returns the front record to 2.
    EXPECT_GE(sweepAllocationFailures(
                  setup, [](State& s) { s.vec->push_back(s.vec->front()); }, unchanged),
              1);
    EXPECT_GE(sweepAllocationFailures(
                  setup, [](State& s) { s.vec->growPushBack(s.vec->back()); }, unchanged),
              1);
}

// A copy that cannot be made leaves no object, no storage and no reference.
TYPED_TEST(VectorCollectionAllocations, FailedCreateCopyLeavesNothing) {
    using H = typename TypeParam::value_type;
    struct State {
        zevororeza::Ptr<TypeParam> source;
        H a, b;
    };
    auto setup = [] {
        State s;
        s.source->push_back(s.a);
        s.source->push_back(s.b);
        return s;
    };
    const int points = sweepAllocationFailures(
        setup, [](State& s) { zevororeza::Ptr<TypeParam> copy(TypeParam::CreateCopy(*s.source)); },
        [](State& s) {
            EXPECT_EQ(countOf(s.a), 2);
            EXPECT_EQ(countOf(s.b), 2);
            EXPECT_EQ(s.source->size(), 2);
        });
    // At the second point the object already exists when its array cannot be allocated, so the
    // object has to be freed as well.
    EXPECT_EQ(points, 2) << "the object, then its array";
}

}  // namespace
}  // namespace ztest
