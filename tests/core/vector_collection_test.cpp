// Vector collections: every operation, its counts and its failure states, on
// a few of the vector collections (one template serves them all).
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
#include "support/fault_alloc.h"
#include "support/probe.h"

namespace ztest {
namespace {

template <class C>
using RecordOf = std::remove_pointer_t<decltype(std::declval<typename C::value_type&>().operator->())>;

template <class C>
std::vector<RecordOf<C>*> recordsOf(const C& c) {
    std::vector<RecordOf<C>*> out;
    for (const auto& h : c) {
        out.push_back(h);
    }
    return out;
}

// Appends fresh records until the storage is full, so the next append must grow it.
template <class C>
void fillToCapacity(C& c) {
    while (c.getCollection().size() < c.getCollection().capacity()) {
        c.push_back(typename C::value_type());
    }
}

template <class C, class = void>
struct HasPushFront : std::false_type {};
template <class C>
struct HasPushFront<C, std::void_t<decltype(std::declval<C&>().push_front(
                           std::declval<const typename C::value_type&>()))>> : std::true_type {};
template <class C, class = void>
struct HasPopFront : std::false_type {};
template <class C>
struct HasPopFront<C, std::void_t<decltype(std::declval<C&>().pop_front())>> : std::true_type {};

static_assert(HasPushFront<CGroupDataList>::value && HasPopFront<CGroupDataList>::value,
              "the detectors must see the list collection's front operations");

// A record of the test's own that owns a vector of records of its class, so
// a handle to it can be assigned from an element of that vector.
template <class C>
class OwnerOfVector : public RecordOf<C> {
public:
    static OwnerOfVector* CreateInstance() { return new OwnerOfVector; }
    ~OwnerOfVector() override { ++*destroyed; }
    zevororeza::Ptr<C> m_more;
    int* destroyed = nullptr;
};

template <class C>
class VectorCollectionTest : public ::testing::Test {};
// The behaviour is one template: the cases run on a few vectors of different
// families; every named vector is checked against its record in the
// collection table test.
using VectorCases = ::testing::Types<LocalAddContactVector, CIMTextMessageVector, DB_MSGVector>;
TYPED_TEST_SUITE(VectorCollectionTest, VectorCases);
// Cases that watch the allocator.
template <class T>
class VectorCollectionAllocTest : public VectorCollectionTest<T> {};
TYPED_TEST_SUITE(VectorCollectionAllocTest, VectorCases);

TYPED_TEST(VectorCollectionTest, SignaturesOfAccessors) {
    using C = TypeParam;
    using H = typename C::value_type;
    static_assert(!HasPushFront<C>::value && !HasPopFront<C>::value,
                  "a vector collection has no push_front or pop_front");
    static_assert(std::is_same<decltype(std::declval<const C&>().size()), std::int32_t>::value,
                  "size() is a signed 32-bit count");
    static_assert(std::is_same<decltype(std::declval<C&>()[std::int32_t{0}]), H&>::value &&
                      std::is_same<decltype(std::declval<const C&>()[std::int32_t{0}]), const H&>::value,
                  "operator[] gives a modifiable handle on a modifiable vector, a read-only one otherwise");
    static_assert(std::is_same<decltype(std::declval<C&>().front()), H&>::value &&
                      std::is_same<decltype(std::declval<const C&>().front()), const H&>::value &&
                      std::is_same<decltype(std::declval<C&>().back()), H&>::value &&
                      std::is_same<decltype(std::declval<const C&>().back()), const H&>::value,
                  "front and back come in both forms");
    static_assert(std::is_same<decltype(std::declval<const C&>().begin()), typename C::const_iterator>::value &&
                      std::is_same<decltype(std::declval<const C&>().rbegin()),
                                   typename C::const_reverse_iterator>::value,
                  "a read-only vector gives read-only iterators");
    static_assert(std::is_same<decltype(std::declval<C&>().getCollection()), typename C::vector_type&>::value,
                  "getCollection gives the embedded array itself");
}

TYPED_TEST(VectorCollectionTest, NewCollectionIsEmptyWithoutStorage) {
    zevororeza::Ptr<TypeParam> vec;
    EXPECT_EQ(countOf(vec), 1);
    EXPECT_EQ(vec->size(), 0);
    EXPECT_TRUE(vec->empty());
    EXPECT_TRUE(vec->begin() == vec->end());
    EXPECT_TRUE(vec->rbegin() == vec->rend());
    EXPECT_EQ(vec->m_vec1.capacity(), 0u);
    vec->pop_back();  // nothing happens
    EXPECT_TRUE(vec->empty());
}

TYPED_TEST(VectorCollectionTest, PushBackIndexFrontBack) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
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
    EXPECT_EQ(countOf(a), 2);

    std::vector<R*> backwards;
    for (auto it = view.rbegin(); it != view.rend(); ++it) {
        backwards.push_back(*it);
    }
    EXPECT_EQ(backwards, (std::vector<R*>{c, b, a}));

    // Overwriting through operator[] releases the record given up.
    (*vec)[1] = a;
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
    using R = RecordOf<TypeParam>;
    zevororeza::Ptr<TypeParam> vec;
    H a, b, n, e;
    vec->push_back(a);
    vec->push_back(b);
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
    using R = RecordOf<TypeParam>;
    zevororeza::Ptr<TypeParam> vec;
    vec->push_back(H());
    fillToCapacity(*vec);
    R* const first = vec->front();
    auto capacity = vec->m_vec1.capacity();
    vec->push_back(vec->front());
    EXPECT_GT(vec->m_vec1.capacity(), capacity);
    EXPECT_EQ(static_cast<R*>(vec->back()), first);
    EXPECT_EQ(countOf(first), 2);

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
    capacity = vec->m_vec1.capacity();
    R* const second = (*vec)[1];
    const std::int32_t before = vec->size();
    it = vec->insert(vec->begin(), (*vec)[1]);
    EXPECT_EQ(vec->m_vec1.capacity(), capacity);
    EXPECT_EQ(vec->size(), before + 1);
    EXPECT_EQ(static_cast<R*>(*it), second);
    EXPECT_EQ(static_cast<R*>((*vec)[2]), second);
    EXPECT_EQ(static_cast<R*>((*vec)[1]), last);
}

TYPED_TEST(VectorCollectionTest, EraseOneElement) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    zevororeza::Ptr<TypeParam> vec;
    H a, b, c;
    vec->push_back(a);
    vec->push_back(b);
    vec->push_back(c);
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
    vec->erase(vec->begin() + 1);
    EXPECT_EQ(recordsOf(*vec), (std::vector<R*>{a, twice, b}));
    EXPECT_EQ(countOf(twice), 1);
}

TYPED_TEST(VectorCollectionTest, EraseRange) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    zevororeza::Ptr<TypeParam> vec;
    H a, b, c, d, e;
    for (const H* h : {&a, &b, &c, &d, &e}) {
        vec->push_back(*h);
    }
    auto it = vec->erase(vec->begin() + 2, vec->begin() + 2);
    EXPECT_TRUE(it == vec->begin() + 2);
    EXPECT_EQ(vec->size(), 5);
    EXPECT_EQ(countOf(c), 2);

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

TYPED_TEST(VectorCollectionTest, CopySharesEveryRecord) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    zevororeza::Ptr<TypeParam> vec;
    H a, b, c;
    vec->push_back(a);
    vec->push_back(b);
    vec->push_back(c);
    {
        TypeParam copy(*vec);
        EXPECT_EQ(countOf(&copy), 0) << "the count is never copied";
        EXPECT_EQ(recordsOf(copy), (std::vector<R*>{a, b, c}));
        EXPECT_EQ(countOf(a), 3);
        EXPECT_EQ(countOf(b), 3);
        EXPECT_EQ(countOf(c), 3);
        copy.pop_back();
        EXPECT_EQ(vec->size(), 3) << "the arrays themselves are separate";
    }
    EXPECT_EQ(countOf(a), 2);
    EXPECT_EQ(countOf(c), 2);
}

TYPED_TEST(VectorCollectionTest, AssigningTwoToFiveReleasesTheSurplus) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    zevororeza::Ptr<TypeParam> target, source;
    std::vector<H> old(5, H(false));
    for (H& h : old) {
        h = H();
        target->push_back(h);
    }
    H x, y;
    source->push_back(x);
    source->push_back(y);
    EXPECT_EQ(&(*target = *source), static_cast<TypeParam*>(target));
    EXPECT_EQ(recordsOf(*target), (std::vector<R*>{x, y}));
    for (const H& h : old) {
        EXPECT_EQ(countOf(h), 1);
    }
    EXPECT_EQ(countOf(x), 3);
    EXPECT_EQ(countOf(y), 3);
    EXPECT_EQ(countOf(target), 1) << "the target keeps its own count";

    // A source larger than the target's storage: the target gets new storage.
    for (const H& h : old) {
        source->push_back(h);
    }
    target->getCollection().shrink_to_fit();
    ASSERT_LT(target->m_vec1.capacity(), 7u);
    *target = *source;
    EXPECT_EQ(recordsOf(*target), recordsOf(*source));
    EXPECT_EQ(countOf(x), 3);
    EXPECT_EQ(countOf(old[4]), 3);
}

TYPED_TEST(VectorCollectionTest, SelfAssignmentChangesNothing) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    zevororeza::Ptr<TypeParam> vec;
    H a, b;
    vec->push_back(a);
    vec->push_back(b);
    const auto storage = &vec->front();
    TypeParam& alias = *vec;
    *vec = alias;
    EXPECT_EQ(recordsOf(*vec), (std::vector<R*>{a, b}));
    EXPECT_EQ(&vec->front(), storage);
    EXPECT_EQ(countOf(a), 2);
    EXPECT_EQ(countOf(b), 2);
}

TYPED_TEST(VectorCollectionAllocTest, EmptyHandleIsAnElementLikeAnyOther) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    const long before = liveAllocations();
    {
        zevororeza::Ptr<TypeParam> vec;
        H a;
        vec->push_back(H(false));
        vec->push_back(a);
        vec->insert(vec->begin() + 1, H(false));
        EXPECT_EQ(recordsOf(*vec), (std::vector<R*>{nullptr, nullptr, a}));
        TypeParam copy(*vec);
        EXPECT_EQ(recordsOf(copy), (std::vector<R*>{nullptr, nullptr, a}));
        vec->erase(vec->begin());
        EXPECT_EQ(recordsOf(*vec), (std::vector<R*>{nullptr, a}));
        EXPECT_EQ(countOf(a), 3);
    }
    EXPECT_EQ(liveAllocations(), before);
}

TYPED_TEST(VectorCollectionTest, GetCollectionIsTheEmbeddedArray) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    zevororeza::Ptr<TypeParam> vec;
    EXPECT_EQ(&vec->getCollection(), &vec->m_vec1);
    H a, b, c;
    auto& raw = vec->getCollection();
    const std::vector<H> more{b, c};
    raw.reserve(8);
    raw.push_back(a);
    raw.insert(raw.end(), more.begin(), more.end());
    EXPECT_EQ(vec->size(), 3);
    EXPECT_EQ(static_cast<R*>((*vec)[1]), b);
    std::reverse(raw.begin(), raw.end());
    EXPECT_EQ(recordsOf(*vec), (std::vector<R*>{c, b, a}));
    EXPECT_EQ(static_cast<R*>(*vec->rbegin()), a);
    EXPECT_EQ(countOf(b), 3);
}

TYPED_TEST(VectorCollectionAllocTest, DestroyingTheVectorReleasesItsRecords) {
    using H = typename TypeParam::value_type;
    const long before = liveAllocations();
    {
        H kept;
        {
            zevororeza::Ptr<TypeParam> vec;
            vec->push_back(kept);
            vec->push_back(H());
            vec->push_back(H());
            EXPECT_EQ(countOf(kept), 2);
        }
        EXPECT_EQ(countOf(kept), 1);
    }
    EXPECT_EQ(liveAllocations(), before);
}

// h holds owner A as its last reference; the source handle is an element of
// A's own vector, so releasing A during the assignment destroys the source.
TYPED_TEST(VectorCollectionAllocTest, HandleAssignedFromAnElementOfTheVectorItReleases) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    using Owner = OwnerOfVector<TypeParam>;
    const long before = liveAllocations();
    {
        int destroyed = 0;
        Owner* const owner = Owner::CreateInstance();
        owner->destroyed = &destroyed;
        H h(static_cast<R*>(owner));
        owner->m_more->push_back(H());
        owner->m_more->push_back(H());
        R* const element = (*owner->m_more)[1];
        ASSERT_EQ(countOf(element), 1);

        EXPECT_EQ(h = (*owner->m_more)[1], element);
        EXPECT_EQ(destroyed, 1) << "the owner should be gone with its vector";
        EXPECT_EQ(static_cast<R*>(h), element);
        EXPECT_EQ(countOf(h), 1);
    }
    EXPECT_EQ(liveAllocations(), before);
}

// -- allocation failures ------------------------------------------------------

TYPED_TEST(VectorCollectionAllocTest, FailedGrowthKeepsTheElements) {
    using H = typename TypeParam::value_type;
    using R = RecordOf<TypeParam>;
    struct State {
        zevororeza::Ptr<TypeParam> vec;
        H a, b, h;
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
        EXPECT_EQ(s.vec->m_vec1.capacity(), s.records.size());
        for (R* r : s.records) {
            EXPECT_EQ(countOf(r), r == static_cast<R*>(s.a) || r == static_cast<R*>(s.b) ? 2 : 1);
        }
        EXPECT_EQ(countOf(s.h), 1);
    };
    EXPECT_GE(sweepAllocationFailures(setup, [](State& s) { s.vec->push_back(s.h); }, unchanged), 1);
    EXPECT_GE(sweepAllocationFailures(setup, [](State& s) { s.vec->insert(s.vec->begin(), s.h); }, unchanged),
              1);
    EXPECT_GE(sweepAllocationFailures(setup, [](State& s) { s.vec->push_back(s.vec->front()); }, unchanged), 1);
}

TYPED_TEST(VectorCollectionAllocTest, FailedCopyLeavesNothing) {
    using H = typename TypeParam::value_type;
    struct State {
        zevororeza::Ptr<TypeParam> vec;
        H a, b, c;
    };
    const int points = sweepAllocationFailures(
        [] {
            State s;
            s.vec->push_back(s.a);
            s.vec->push_back(s.b);
            s.vec->push_back(s.c);
            return s;
        },
        [](State& s) { TypeParam copy(*s.vec); },
        [](State& s) {
            EXPECT_EQ(countOf(s.a), 2);
            EXPECT_EQ(countOf(s.b), 2);
            EXPECT_EQ(countOf(s.c), 2);
        });
    EXPECT_GE(points, 1);
}

// The source needs more storage than the target has: the target gives up its
// elements and storage first, so a failure leaves it empty.
TYPED_TEST(VectorCollectionAllocTest, FailedAssignmentToSmallerStorageLeavesTheTargetEmpty) {
    using H = typename TypeParam::value_type;
    struct State {
        zevororeza::Ptr<TypeParam> target, source;
        std::vector<H> old, incoming;
    };
    const int points = sweepAllocationFailures(
        [] {
            State s;
            s.old.resize(2);
            s.incoming.resize(5);
            for (const H& h : s.old) {
                s.target->push_back(h);
            }
            s.target->getCollection().shrink_to_fit();
            for (const H& h : s.incoming) {
                s.source->push_back(h);
            }
            return s;
        },
        [](State& s) { *s.target = *s.source; },
        [](State& s) {
            EXPECT_TRUE(s.target->empty());
            EXPECT_EQ(s.target->m_vec1.capacity(), 0u);
            for (const H& h : s.old) {
                EXPECT_EQ(countOf(h), 1);
            }
            EXPECT_EQ(s.source->size(), 5);
            for (const H& h : s.incoming) {
                EXPECT_EQ(countOf(h), 2);
            }
        });
    EXPECT_GE(points, 1);
}

}  // namespace
}  // namespace ztest
