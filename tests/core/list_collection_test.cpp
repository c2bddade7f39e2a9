// What only list collections do: pushing and popping at the front, erasing
// by position, assignment between lists of different lengths, and a failed
// push; what lists share with vectors is in sequence_collection_test.cpp.
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <zevororeza/core/list_collection.h>
#include <zevororeza/records/contacts/groups_contacts.h>

#include "support/all_classes.h"
#include "support/collections.h"
#include "support/fault_alloc.h"
#include "support/probe.h"

namespace ztest {
namespace {

// Cases fill a list held by a zevororeza::Ptr, change it, then compare two views of the result:
// the raw record pointers in order, from recordsOf, and the reference counts, from countOf. A
// local handle accounts for one reference and each place in a list for one more, so a count of 1
// on a local record means that no list holds it. The same list types run in two suites, a plain
// one and one wrapped in WatchesAllocator for the cases that read liveAllocations or make
// allocations fail.
template <class C>
class ListCollectionTest : public ::testing::Test {};
// The behaviour is one template: the cases run on lists of the first
// families and of a later one; every named list is checked against its record
// in all_classes_test.cpp.
using ListCases = ::testing::Types<CGroupDataList, CContactDataList, CFullUidList, CRecentUserList, CIMTextMessageList>;
TYPED_TEST_SUITE(ListCollectionTest, ListCases);
template <class T>
using ListCollectionAllocations = WatchesAllocator<ListCollectionTest<T>>;
// The alias names a different fixture, so it needs a registration of its own; registering
// ListCollectionTest does not cover it.
TYPED_TEST_SUITE(ListCollectionAllocations, ListCases);

// Popping an empty standard container is undefined, so the collection has to test for emptiness
// itself before it touches its storage.
TYPED_TEST(ListCollectionTest, PopOnEmptyDoesNothing) {
    zevororeza::Ptr<TypeParam> list;
    list->pop_back();
    list->pop_front();
    EXPECT_TRUE(list->empty());
}

TYPED_TEST(ListCollectionTest, PushFrontAndBackEachTakeAReference) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    zevororeza::Ptr<TypeParam> list;
    // A default-constructed handle creates its record, so g and h start at count 1 and one push
    // brings each to 2.
    H g, h;
    list->push_back(h);
    list->push_front(g);
    EXPECT_EQ(list->size(), 2);
    EXPECT_FALSE(list->empty());
    EXPECT_EQ(list->front(), static_cast<R*>(g));
    EXPECT_EQ(list->back(), static_cast<R*>(h));
    // The const overloads of front and back are separate functions and are reached only through a
    // const reference.
    const TypeParam& view = *list;
    EXPECT_EQ(view.front(), static_cast<R*>(g));
    EXPECT_EQ(view.back(), static_cast<R*>(h));
    EXPECT_EQ(countOf(g), 2);
    EXPECT_EQ(countOf(h), 2);

    // The same record may appear more than once.
    list->push_back(g);
    EXPECT_EQ(recordsOf(*list), (std::vector<R*>{g, h, g}));
    // One reference for the local handle and two for the two places in {g, h, g}.
    EXPECT_EQ(countOf(g), 3);
}

TYPED_TEST(ListCollectionTest, IteratorsWalkBothWays) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    zevororeza::Ptr<TypeParam> list;
    H a, b, c;
    list->push_back(a);
    list->push_back(b);
    list->push_back(c);
    EXPECT_EQ(recordsOf(*list), (std::vector<R*>{a, b, c}));
    std::vector<R*> backwards;
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        backwards.push_back(*it);
    }
    EXPECT_EQ(backwards, (std::vector<R*>{c, b, a}));
    const TypeParam& view = *list;
    EXPECT_EQ(*view.rbegin(), static_cast<R*>(c));
    // In reverse order rend() lies one past the first element, so a single step back lands on a.
    EXPECT_EQ(*std::prev(view.rend()), static_cast<R*>(a));
    EXPECT_EQ(std::distance(view.begin(), view.end()), 3);
}

TYPED_TEST(ListCollectionTest, PopReleasesTheRemovedRecord) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    zevororeza::Ptr<TypeParam> list;
    H a, b, c;
    list->push_back(a);
    list->push_back(b);
    list->push_back(c);
    list->pop_front();
    // The count falls from 2 to 1: the removed node gave up its reference at the pop, not later
    // when the list is destroyed.
    EXPECT_EQ(countOf(a), 1);
    list->pop_back();
    EXPECT_EQ(countOf(c), 1);
    EXPECT_EQ(recordsOf(*list), (std::vector<R*>{b}));
    list->clear();
    EXPECT_EQ(countOf(b), 1);
    EXPECT_TRUE(list->empty());
}

// std::list makes erasing end() undefined; here it is a defined no-op. The result is begin(), so a
// loop that goes on from the returned iterator would start over at the first element.
TYPED_TEST(ListCollectionTest, EraseAtEndRemovesNothingAndReturnsBegin) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    zevororeza::Ptr<TypeParam> list;
    // On an empty list begin() equals end(), so this comparison also fits the rule checked below
    // with two elements.
    EXPECT_TRUE(list->erase(list->end()) == list->end());
    H a, b;
    list->push_back(a);
    list->push_back(b);
    EXPECT_TRUE(list->erase(list->end()) == list->begin());
    EXPECT_EQ(recordsOf(*list), (std::vector<R*>{a, b}));
    EXPECT_EQ(countOf(a), 2);
    EXPECT_EQ(countOf(b), 2);
}

TYPED_TEST(ListCollectionTest, EraseReturnsTheFollowingElement) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    zevororeza::Ptr<TypeParam> list;
    H a, b, c;
    list->push_back(a);
    list->push_back(b);
    list->push_back(c);
    auto it = list->erase(std::next(list->begin()));
    // This has to stop the test on failure, because the next line dereferences the iterator.
    ASSERT_TRUE(it != list->end());
    EXPECT_EQ(*it, static_cast<R*>(c));
    EXPECT_EQ(countOf(b), 1);
    // The iterator returned by the first erase is used again here; c is the last element, so
    // nothing follows and end() comes back.
    EXPECT_TRUE(list->erase(it) == list->end());
    EXPECT_EQ(recordsOf(*list), (std::vector<R*>{a}));
}

TYPED_TEST(ListCollectionAllocations, EraseOfTheOnlyElementReleasesItsRecord) {
    using H = typename TypeParam::value_type;
    zevororeza::Ptr<TypeParam> list;
    {
        // The inner scope frees this record before the baseline below is read; otherwise its later
        // release would upset the comparison.
        H shared;
        list->push_back(shared);
        EXPECT_TRUE(list->erase(list->begin()) == list->end());
        EXPECT_EQ(countOf(shared), 1);
    }
    const long withEmptyList = liveAllocations();
    list->push_back(H());  // the list holds the record's only reference
    // Shows that the counter sees the push; without it the final equality could hold with nothing
    // ever counted.
    EXPECT_GT(liveAllocations(), withEmptyList);
    EXPECT_TRUE(list->erase(list->begin()) == list->end());
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(liveAllocations(), withEmptyList) << "the record and its node should be freed";
}

TYPED_TEST(ListCollectionTest, AssignmentReplacesTheElements) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    zevororeza::Ptr<TypeParam> target, source;
    H x, y, z;
    target->push_back(x);
    target->push_back(y);
    source->push_back(z);
    source->push_back(x);
    EXPECT_EQ(&(*target = *source), static_cast<TypeParam*>(target));
    EXPECT_EQ(recordsOf(*target), (std::vector<R*>{z, x}));
    // x stands in both lists before and after the assignment, so it stays at 3: the local handle,
    // the target and the source. y loses its only place and drops to 1, while z gains one and
    // rises from 2 to 3.
    EXPECT_EQ(countOf(x), 3);
    EXPECT_EQ(countOf(y), 1);
    EXPECT_EQ(countOf(z), 3);
    EXPECT_EQ(countOf(target), 1) << "the target keeps its own count";

    // A record held by nothing but the two lists survives the clearing.
    R* const onlyInLists = [&] {
        // The handle dies when the lambda returns, which leaves a count of 2 from the lists alone;
        // the returned raw pointer adds none. Giving up the target's elements brings it to 1, and
        // copying from the source brings it back to 2.
        H r;
        target->push_back(r);
        source->push_back(r);
        return static_cast<R*>(r);
    }();
    *target = *source;
    EXPECT_EQ(recordsOf(*target), (std::vector<R*>{z, x, onlyInLists}));
    EXPECT_EQ(countOf(onlyInLists), 2);

    // An empty source releases all of the target's records.
    *target = TypeParam();
    EXPECT_TRUE(target->empty());
    EXPECT_EQ(countOf(x), 2);
    EXPECT_EQ(countOf(z), 2);
    // Only the source still holds this record, so reading its count through the raw pointer
    // remains valid.
    EXPECT_EQ(countOf(onlyInLists), 1);
}

// -- allocation failures ------------------------------------------------------

TYPED_TEST(ListCollectionAllocations, FailedPushKeepsTheElements) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    struct State {
        zevororeza::Ptr<TypeParam> list;
        H a, b, h;
    };
    auto setup = [] {
        State s;
        s.list->push_back(s.a);
        s.list->push_back(s.b);
        return s;
    };
    // h must be back at 1: a push that took its reference before the allocation failed has to give
    // it up again.
    auto unchanged = [](State& s) {
        EXPECT_EQ(recordsOf(*s.list), (std::vector<R*>{s.a, s.b}));
        EXPECT_EQ(countOf(s.a), 2);
        EXPECT_EQ(countOf(s.b), 2);
        EXPECT_EQ(countOf(s.h), 1);
    };
    // Requiring at least one failure point keeps the case from passing when the push never reached
    // an allocation.
    EXPECT_GE(sweepAllocationFailures(
                  setup, [](State& s) { s.list->push_back(s.h); }, unchanged),
              1);
    EXPECT_GE(sweepAllocationFailures(
                  setup, [](State& s) { s.list->push_front(s.h); }, unchanged),
              1);
}

}  // namespace
}  // namespace ztest
