// Moving handles into the collections: the reference is handed over, not
// counted, and a failed move leaves both the collection and the caller's
// handle as they were.
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <zevororeza/zevororeza.h>

#include "support/collections.h"
#include "support/fault_alloc.h"
#include "support/probe.h"

namespace ztest {
namespace {

// -- every collection family: push_back ---------------------------------------

template <class C>
class CollectionMoveTest : public ::testing::Test {};
using MoveCases = ::testing::Types<CGroupDataList, CIMTextMessageList, LocalAddContactVector, CIMTextMessageVector>;
TYPED_TEST_SUITE(CollectionMoveTest, MoveCases);

TYPED_TEST(CollectionMoveTest, PushBackOfAMovedHandleHandsItsReferenceOver) {
    using H = typename TypeParam::value_type;
    zevororeza::Ptr<TypeParam> c;
    H first, h, empty(false);
    c->push_back(first);
    typename TypeParam::record_type* const record = h;

    c->push_back(std::move(h));
    EXPECT_TRUE(h == nullptr) << "a moved-from handle is empty";
    EXPECT_EQ(countOf(record), 1) << "the collection holds the only reference";
    EXPECT_TRUE(c->back() == record);
    EXPECT_EQ(c->size(), 2);

    c->push_back(std::move(empty));  // an empty handle moves in like any other
    EXPECT_TRUE(c->back() == nullptr);
    EXPECT_EQ(c->size(), 3);

    c->push_back(H(true));  // a temporary goes in without a count of its own
    EXPECT_EQ(countOf(c->back()), 1);
    c->clear();
    EXPECT_EQ(countOf(first), 1);
}

TEST(CollectionMoveTest, PushFrontOfAMovedHandleOnAList) {
    CGroupDataListPtr list;
    CGroupDataPtr back, h;
    CGroupData* const record = h;
    list->push_back(back);
    list->push_front(std::move(h));
    EXPECT_TRUE(h == nullptr);
    EXPECT_TRUE(list->front() == record && list->back() == back);
    EXPECT_EQ(countOf(record), 1);
}

TEST(CollectionMoveTest, ListOwnElementMovesToTheOtherEnd) {
    CGroupDataListPtr list;
    CGroupDataPtr a, b;
    list->push_back(a);
    list->push_back(b);
    list->push_back(std::move(list->front()));
    list->push_front(std::move(list->back()));
    EXPECT_EQ(recordsOf(*list), (std::vector<CGroupData*>{a, nullptr, b, nullptr}));
    EXPECT_EQ(countOf(a), 2);
    EXPECT_EQ(countOf(b), 2);
}

// -- vectors: insert, and moving one of the vector's own elements -------------

TEST(CollectionMoveTest, VectorInsertOfAMovedHandleAtEachPosition) {
    LocalAddContactVectorPtr v;
    LocalAddContactPtr a, b, front, middle, end;
    v->push_back(a);
    v->push_back(b);
    std::vector<LocalAddContact*> expected{front, a, middle, b, end};

    auto at = v->insert(v->begin(), std::move(front));
    EXPECT_EQ(at - v->begin(), 0);
    at = v->insert(v->begin() + 2, std::move(middle));
    EXPECT_EQ(at - v->begin(), 2);
    at = v->insert(v->end(), std::move(end));
    EXPECT_EQ(at - v->begin(), 4);

    EXPECT_TRUE(front == nullptr && middle == nullptr && end == nullptr);
    EXPECT_EQ(recordsOf(*v), expected);
    EXPECT_EQ(countOf(expected[0]), 1);
    EXPECT_EQ(countOf(expected[2]), 1);
    EXPECT_EQ(countOf(a), 2);
}

// Moving an element of the same vector: the element lands at the new place
// and its old slot is left empty; no record gains or loses a reference.
// Table: where the element comes from, where it goes (-1: push_back), whether
// the storage must grow, and the records expected afterwards (by original
// index, -1 for an empty slot).
struct OwnMoveCase {
    const char* name;
    int from;
    int to;
    bool grow;
    std::vector<int> after;
};

class VectorOwnElementMoveTest : public ::testing::TestWithParam<OwnMoveCase> {};

TEST_P(VectorOwnElementMoveTest, ElementMovesAndItsSlotIsEmptied) {
    const OwnMoveCase& k = GetParam();
    CIMTextMessageVectorPtr v;
    std::vector<CIMTextMessagePtr> records(3);
    v->getCollection().reserve(k.grow ? 3 : 8);
    for (const auto& r : records) {
        v->push_back(r);
    }
    ASSERT_EQ(v->getCollection().capacity() == 3, k.grow);

    if (k.to < 0) {
        v->push_back(std::move((*v)[k.from]));
    } else {
        auto it = v->insert(v->begin() + k.to, std::move((*v)[k.from]));
        EXPECT_EQ(it - v->begin(), k.to);
        EXPECT_TRUE(*it == records[static_cast<std::size_t>(k.from)]);
    }
    std::vector<CIMTextMessage*> expected;
    for (int i : k.after) {
        expected.push_back(i < 0 ? nullptr : static_cast<CIMTextMessage*>(records[static_cast<std::size_t>(i)]));
    }
    EXPECT_EQ(recordsOf(*v), expected);
    for (const auto& r : records) {
        EXPECT_EQ(countOf(r), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VectorOwnElementMoveTest,
                         ::testing::Values(OwnMoveCase{"PushBackFirst", 0, -1, false, {-1, 1, 2, 0}},
                                           OwnMoveCase{"PushBackFirstGrowing", 0, -1, true, {-1, 1, 2, 0}},
                                           OwnMoveCase{"PushBackLastGrowing", 2, -1, true, {0, 1, -1, 2}},
                                           OwnMoveCase{"InsertLastAtBegin", 2, 0, false, {2, 0, 1, -1}},
                                           OwnMoveCase{"InsertLastAtBeginGrowing", 2, 0, true, {2, 0, 1, -1}},
                                           OwnMoveCase{"InsertFirstAtEndGrowing", 0, 3, true, {-1, 1, 2, 0}},
                                           OwnMoveCase{"InsertFirstInTheMiddle", 0, 2, false, {-1, 1, 0, 2}},
                                           OwnMoveCase{"InsertBeforeItself", 1, 1, false, {0, 1, -1, 2}}),
                         [](const ::testing::TestParamInfo<OwnMoveCase>& info) {
                             return std::string(info.param.name);
                         });

// -- allocation failures --------------------------------------------------------

template <class C>
using CollectionMoveAllocations = WatchesAllocator<>;
TYPED_TEST_SUITE(CollectionMoveAllocations, MoveCases);

// The collection is full (a vector must grow), and the handle to move in is
// either the caller's own or one of the collection's elements.
TYPED_TEST(CollectionMoveAllocations, FailedMoveKeepsTheElementsAndTheCallersReference) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    struct State {
        zevororeza::Ptr<TypeParam> c;
        H a, h;
        std::vector<R*> records;
    };
    auto setup = [] {
        State s;
        s.c->push_back(s.a);
        fillToCapacity(*s.c);
        s.records = recordsOf(*s.c);
        return s;
    };
    auto unchanged = [](State& s) {
        EXPECT_EQ(recordsOf(*s.c), s.records);
        EXPECT_EQ(countOf(s.a), 2);
        ASSERT_TRUE(s.h != nullptr) << "the caller's handle keeps its reference";
        EXPECT_EQ(countOf(s.h), 1);
    };
    EXPECT_GE(sweepAllocationFailures(
                  setup, [](State& s) { s.c->push_back(std::move(s.h)); }, unchanged),
              1);
    EXPECT_GE(sweepAllocationFailures(
                  setup, [](State& s) { s.c->push_back(std::move(s.c->front())); }, unchanged),
              1);
    if constexpr (std::is_same<TypeParam, CGroupDataList>::value ||
                  std::is_same<TypeParam, CIMTextMessageList>::value) {
        EXPECT_GE(sweepAllocationFailures(
                      setup, [](State& s) { s.c->push_front(std::move(s.h)); }, unchanged),
                  1);
    } else {
        EXPECT_GE(sweepAllocationFailures(
                      setup, [](State& s) { s.c->insert(s.c->begin(), std::move(s.h)); }, unchanged),
                  1);
        EXPECT_GE(sweepAllocationFailures(
                      setup, [](State& s) { s.c->insert(s.c->begin(), std::move(s.c->back())); }, unchanged),
                  1);
    }
}

}  // namespace
}  // namespace ztest
