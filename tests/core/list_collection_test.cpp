// List collections: every operation, its counts and its failure states, on a
// few of the list collections (one template serves them all).
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <zevororeza/core/list_collection.h>
#include <zevororeza/records/contacts/groups_contacts.h>

#include "support/all_classes.h"
#include "support/fault_alloc.h"
#include "support/probe.h"

namespace ztest {
namespace {

template <class C>
using RecordOf = std::remove_pointer_t<decltype(std::declval<typename C::value_type&>().operator->())>;

// The records a collection holds, first to last (null for an empty handle).
template <class C>
std::vector<RecordOf<C>*> recordsOf(const C& c) {
    std::vector<RecordOf<C>*> out;
    for (const auto& h : c) {
        out.push_back(h);
    }
    return out;
}

// A record of the test's own that owns a list of records of its class, so a
// handle to it can be assigned from an element of that list.
template <class C>
class OwnerOfList : public RecordOf<C> {
public:
    static OwnerOfList* CreateInstance() { return new OwnerOfList; }
    ~OwnerOfList() override { ++*destroyed; }
    zevororeza::Ptr<C> m_more;
    int* destroyed = nullptr;
};

template <class C>
class ListCollectionTest : public ::testing::Test {};
// The behaviour is one template: the cases run on the step's first four
// lists and on one of a later family; every named list is checked against its
// record in the collection table test.
using ListCases = ::testing::Types<CGroupDataList, CContactDataList, CFullUidList, CRecentUserList, CIMTextMessageList>;
TYPED_TEST_SUITE(ListCollectionTest, ListCases);
// Cases that watch the allocator.
template <class T>
class ListCollectionAllocTest : public ListCollectionTest<T> {};
TYPED_TEST_SUITE(ListCollectionAllocTest, ListCases);

TYPED_TEST(ListCollectionTest, SignaturesOfAccessors) {
    using C = TypeParam;
    using H = typename C::value_type;
    static_assert(std::is_same<decltype(std::declval<const C&>().size()), std::int32_t>::value,
                  "size() is a signed 32-bit count");
    static_assert(std::is_same<decltype(std::declval<C&>().front()), H&>::value &&
                      std::is_same<decltype(std::declval<const C&>().front()), const H&>::value &&
                      std::is_same<decltype(std::declval<C&>().back()), H&>::value &&
                      std::is_same<decltype(std::declval<const C&>().back()), const H&>::value,
                  "front and back give a modifiable handle on a modifiable list, a read-only one otherwise");
    static_assert(std::is_same<decltype(std::declval<const C&>().begin()), typename C::const_iterator>::value &&
                      std::is_same<decltype(std::declval<const C&>().rbegin()),
                                   typename C::const_reverse_iterator>::value,
                  "a read-only list gives read-only iterators");
    static_assert(std::is_same<decltype(std::declval<C&>().getCollection()), typename C::list_type&>::value,
                  "getCollection gives the embedded list itself");
}

TYPED_TEST(ListCollectionTest, NewCollectionIsEmpty) {
    zevororeza::Ptr<TypeParam> list;
    EXPECT_EQ(countOf(list), 1);
    EXPECT_EQ(list->size(), 0);
    EXPECT_TRUE(list->empty());
    EXPECT_TRUE(list->begin() == list->end());
    EXPECT_TRUE(list->rbegin() == list->rend());
    TypeParam* raw = TypeParam::CreateInstance();
    EXPECT_EQ(countOf(raw), 0);
    EXPECT_TRUE(raw->empty());
    zevororeza::Ptr<TypeParam> owner(raw);  // releases it
}

TYPED_TEST(ListCollectionTest, PopOnEmptyDoesNothing) {
    zevororeza::Ptr<TypeParam> list;
    list->pop_back();
    list->pop_front();
    EXPECT_TRUE(list->empty());
}

TYPED_TEST(ListCollectionTest, PushFrontAndBackEachTakeAReference) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    zevororeza::Ptr<TypeParam> list;
    H g, h;
    list->push_back(h);
    list->push_front(g);
    EXPECT_EQ(list->size(), 2);
    EXPECT_FALSE(list->empty());
    EXPECT_EQ(list->front(), static_cast<R*>(g));
    EXPECT_EQ(list->back(), static_cast<R*>(h));
    const TypeParam& view = *list;
    EXPECT_EQ(view.front(), static_cast<R*>(g));
    EXPECT_EQ(view.back(), static_cast<R*>(h));
    EXPECT_EQ(countOf(g), 2);
    EXPECT_EQ(countOf(h), 2);

    // The same record may appear more than once.
    list->push_back(g);
    EXPECT_EQ(recordsOf(*list), (std::vector<R*>{g, h, g}));
    EXPECT_EQ(countOf(g), 3);
}

TYPED_TEST(ListCollectionTest, IteratorsWalkBothWays) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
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
    EXPECT_EQ(*std::prev(view.rend()), static_cast<R*>(a));
    EXPECT_EQ(std::distance(view.begin(), view.end()), 3);
}

TYPED_TEST(ListCollectionTest, PopReleasesTheRemovedRecord) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    zevororeza::Ptr<TypeParam> list;
    H a, b, c;
    list->push_back(a);
    list->push_back(b);
    list->push_back(c);
    list->pop_front();
    EXPECT_EQ(countOf(a), 1);
    list->pop_back();
    EXPECT_EQ(countOf(c), 1);
    EXPECT_EQ(recordsOf(*list), (std::vector<R*>{b}));
    list->clear();
    EXPECT_EQ(countOf(b), 1);
    EXPECT_TRUE(list->empty());
}

TYPED_TEST(ListCollectionTest, EraseAtEndRemovesNothingAndReturnsBegin) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    zevororeza::Ptr<TypeParam> list;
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
    using R = RecordOf<TypeParam>;
    zevororeza::Ptr<TypeParam> list;
    H a, b, c;
    list->push_back(a);
    list->push_back(b);
    list->push_back(c);
    auto it = list->erase(std::next(list->begin()));
    ASSERT_TRUE(it != list->end());
    EXPECT_EQ(*it, static_cast<R*>(c));
    EXPECT_EQ(countOf(b), 1);
    EXPECT_TRUE(list->erase(it) == list->end());
    EXPECT_EQ(recordsOf(*list), (std::vector<R*>{a}));
}

TYPED_TEST(ListCollectionAllocTest, EraseOfTheOnlyElementReleasesItsRecord) {
    using H = typename TypeParam::value_type;
    zevororeza::Ptr<TypeParam> list;
    {
        H shared;
        list->push_back(shared);
        EXPECT_TRUE(list->erase(list->begin()) == list->end());
        EXPECT_EQ(countOf(shared), 1);
    }
    const long withEmptyList = liveAllocations();
    list->push_back(H());  // the list holds the record's only reference
    EXPECT_GT(liveAllocations(), withEmptyList);
    EXPECT_TRUE(list->erase(list->begin()) == list->end());
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(liveAllocations(), withEmptyList) << "the record and its node should be freed";
}

TYPED_TEST(ListCollectionTest, CopySharesEveryRecord) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    zevororeza::Ptr<TypeParam> list;
    H a, b, c;
    list->push_back(a);
    list->push_back(b);
    list->push_back(c);
    {
        TypeParam copy(*list);
        EXPECT_EQ(countOf(&copy), 0) << "the count is never copied";
        EXPECT_EQ(recordsOf(copy), (std::vector<R*>{a, b, c}));
        EXPECT_EQ(countOf(a), 3);
        EXPECT_EQ(countOf(b), 3);
        EXPECT_EQ(countOf(c), 3);
        // The lists are separate: removing from the copy leaves the source.
        copy.pop_front();
        EXPECT_EQ(list->size(), 3);
    }
    EXPECT_EQ(countOf(a), 2);
    EXPECT_EQ(countOf(b), 2);
    EXPECT_EQ(countOf(c), 2);
}

TYPED_TEST(ListCollectionTest, AssignmentReplacesTheElements) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    zevororeza::Ptr<TypeParam> target, source;
    H x, y, z;
    target->push_back(x);
    target->push_back(y);
    source->push_back(z);
    source->push_back(x);
    EXPECT_EQ(&(*target = *source), static_cast<TypeParam*>(target));
    EXPECT_EQ(recordsOf(*target), (std::vector<R*>{z, x}));
    EXPECT_EQ(countOf(x), 3);
    EXPECT_EQ(countOf(y), 1);
    EXPECT_EQ(countOf(z), 3);
    EXPECT_EQ(countOf(target), 1) << "the target keeps its own count";

    // A record held by nothing but the two lists survives the clearing.
    R* const onlyInLists = [&] {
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
    EXPECT_EQ(countOf(onlyInLists), 1);
}

TYPED_TEST(ListCollectionTest, SelfAssignmentChangesNothing) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    zevororeza::Ptr<TypeParam> list;
    H a, b;
    list->push_back(a);
    list->push_back(b);
    const auto firstNode = &list->front();
    TypeParam& alias = *list;
    *list = alias;
    EXPECT_EQ(recordsOf(*list), (std::vector<R*>{a, b}));
    EXPECT_EQ(&list->front(), firstNode) << "self-assignment must not rebuild the list";
    EXPECT_EQ(countOf(a), 2);
    EXPECT_EQ(countOf(b), 2);
}

TYPED_TEST(ListCollectionAllocTest, EmptyHandleIsAnElementLikeAnyOther) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    const long before = liveAllocations();
    {
        zevororeza::Ptr<TypeParam> list;
        H a;
        list->push_back(H(false));
        list->push_back(a);
        list->push_front(H(false));
        EXPECT_EQ(recordsOf(*list), (std::vector<R*>{nullptr, nullptr, a}));
        TypeParam copy(*list);
        EXPECT_EQ(recordsOf(copy), (std::vector<R*>{nullptr, nullptr, a}));
        *list = copy;
        EXPECT_EQ(list->size(), 3);
        list->erase(list->begin());
        list->pop_front();
        EXPECT_EQ(recordsOf(*list), (std::vector<R*>{a}));
        EXPECT_EQ(countOf(a), 3);
    }
    EXPECT_EQ(liveAllocations(), before);
}

TYPED_TEST(ListCollectionTest, GetCollectionIsTheEmbeddedList) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    zevororeza::Ptr<TypeParam> list;
    EXPECT_EQ(&list->getCollection(), &list->m_list);
    H a, b, c;
    auto& raw = list->getCollection();
    raw.push_back(b);
    raw.insert(raw.begin(), a);
    typename TypeParam::list_type tail{c};
    raw.splice(raw.end(), tail);
    EXPECT_EQ(list->size(), 3);
    EXPECT_EQ(list->front(), static_cast<R*>(a));
    EXPECT_EQ(list->back(), static_cast<R*>(c));
    EXPECT_EQ(recordsOf(*list), (std::vector<R*>{a, b, c}));
    raw.reverse();
    EXPECT_EQ(*list->begin(), static_cast<R*>(c));
    EXPECT_EQ(*list->rbegin(), static_cast<R*>(a));
    EXPECT_EQ(countOf(c), 2);
}

TYPED_TEST(ListCollectionAllocTest, DestroyingTheListReleasesItsRecords) {
    using H = typename TypeParam::value_type;
    const long before = liveAllocations();
    {
        H kept;
        {
            zevororeza::Ptr<TypeParam> list;
            list->push_back(kept);
            list->push_back(H());
            list->push_back(H());
            EXPECT_EQ(countOf(kept), 2);
        }
        EXPECT_EQ(countOf(kept), 1);
    }
    EXPECT_EQ(liveAllocations(), before);
}

// h holds owner A as its last reference; the source handle is an element of
// A's own list, so releasing A during the assignment destroys the source.
TYPED_TEST(ListCollectionAllocTest, HandleAssignedFromAnElementOfTheListItReleases) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    using Owner = OwnerOfList<TypeParam>;
    const long before = liveAllocations();
    {
        int destroyed = 0;
        Owner* const owner = Owner::CreateInstance();
        owner->destroyed = &destroyed;
        H h(static_cast<R*>(owner));
        owner->m_more->push_back(H());
        R* const element = owner->m_more->front();
        ASSERT_EQ(countOf(element), 1);

        EXPECT_EQ(h = owner->m_more->front(), element);
        EXPECT_EQ(destroyed, 1) << "the owner should be gone with its list";
        EXPECT_EQ(static_cast<R*>(h), element);
        EXPECT_EQ(countOf(h), 1);
    }
    EXPECT_EQ(liveAllocations(), before);
}

// -- allocation failures ------------------------------------------------------

TYPED_TEST(ListCollectionAllocTest, FailedPushKeepsTheElements) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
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
    auto unchanged = [](State& s) {
        EXPECT_EQ(recordsOf(*s.list), (std::vector<R*>{s.a, s.b}));
        EXPECT_EQ(countOf(s.a), 2);
        EXPECT_EQ(countOf(s.b), 2);
        EXPECT_EQ(countOf(s.h), 1);
    };
    EXPECT_GE(sweepAllocationFailures(setup, [](State& s) { s.list->push_back(s.h); }, unchanged), 1);
    EXPECT_GE(sweepAllocationFailures(setup, [](State& s) { s.list->push_front(s.h); }, unchanged), 1);
}

TYPED_TEST(ListCollectionAllocTest, FailedCopyLeavesNothing) {
    using H = typename TypeParam::value_type;
    struct State {
        zevororeza::Ptr<TypeParam> list;
        H a, b, c;
    };
    const int points = sweepAllocationFailures(
        [] {
            State s;
            s.list->push_back(s.a);
            s.list->push_back(s.b);
            s.list->push_back(s.c);
            return s;
        },
        [](State& s) { TypeParam copy(*s.list); },
        [](State& s) {
            EXPECT_EQ(countOf(s.a), 2);
            EXPECT_EQ(countOf(s.b), 2);
            EXPECT_EQ(countOf(s.c), 2);
            EXPECT_EQ(s.list->size(), 3);
        });
    EXPECT_GE(points, 3);
}

// The target has fewer elements than the source: reusing its nodes would
// leave it partly assigned when a later node cannot be allocated.
TYPED_TEST(ListCollectionAllocTest, FailedAssignmentLeavesTheTargetEmpty) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    struct State {
        zevororeza::Ptr<TypeParam> target, source;
        H x, y, p, q, r;
    };
    const int points = sweepAllocationFailures(
        [] {
            State s;
            s.target->push_back(s.x);
            s.target->push_back(s.y);
            s.source->push_back(s.p);
            s.source->push_back(s.q);
            s.source->push_back(s.r);
            return s;
        },
        [](State& s) { *s.target = *s.source; },
        [](State& s) {
            EXPECT_TRUE(s.target->empty());
            EXPECT_EQ(s.target->size(), 0);
            EXPECT_EQ(countOf(s.x), 1);
            EXPECT_EQ(countOf(s.y), 1);
            EXPECT_EQ(recordsOf(*s.source), (std::vector<R*>{s.p, s.q, s.r}));
            EXPECT_EQ(countOf(s.p), 2);
            EXPECT_EQ(countOf(s.q), 2);
            EXPECT_EQ(countOf(s.r), 2);
        });
    EXPECT_GE(points, 3);
}

}  // namespace
}  // namespace ztest
