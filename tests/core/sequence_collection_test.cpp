// What list and vector collections have in common: construction, copy,
// assignment, destruction and their failure states, on a few collections of
// each kind (one template serves every list, another every vector). What
// only one kind has is in list_collection_test.cpp and
// vector_collection_test.cpp.
#include <algorithm>
#include <cstdint>
#include <list>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <zevororeza/zevororeza.h>

#include "support/all_classes.h"
#include "support/collections.h"
#include "support/fault_alloc.h"
#include "support/probe.h"

namespace ztest {
namespace {

// How the shared cases reach each kind's storage.
template <class C>
struct Sequence;

template <class Record>
struct Sequence<zevororeza::ListCollection<Record>> {
    using C = zevororeza::ListCollection<Record>;
    using storage_type = typename C::list_type;
    static storage_type& storage(C& c) { return c.m_list; }
    static constexpr int kCopyAllocations = 3;  // a node for each of three elements
    static void shrink(C&) {}
    static bool storageReleased(const C&) { return true; }
    // insertEarly(c, h) on {x, y} gives {h, x, y} for a list and {x, h, y}
    // for a vector (the elements after it shift); removeFirst takes the
    // first element out.
    static void insertEarly(C& c, typename C::value_type&& h) { c.push_front(std::move(h)); }
    static void removeFirst(C& c) { c.pop_front(); }
    // the first element, as a caller reaches it to assign it
    static typename C::value_type& first(C& c) { return *c.begin(); }
};

template <class Record>
struct Sequence<zevororeza::VectorCollection<Record>> {
    using C = zevororeza::VectorCollection<Record>;
    using storage_type = typename C::vector_type;
    static storage_type& storage(C& c) { return c.m_vec1; }
    static constexpr int kCopyAllocations = 1;  // one array
    static void shrink(C& c) { c.getCollection().shrink_to_fit(); }
    static bool storageReleased(const C& c) { return c.m_vec1.capacity() == 0; }
    static void insertEarly(C& c, typename C::value_type&& h) { c.insert(c.begin() + 1, std::move(h)); }
    static void removeFirst(C& c) { c.erase(c.begin()); }
    static typename C::value_type& first(C& c) { return c[0]; }
};

// A record of the test's own that owns a collection of records of its class,
// so a handle to it can be assigned from an element of that collection.
template <class C>
class Owner : public C::record_type {
public:
    static Owner* CreateInstance() { return new Owner; }
    ~Owner() override { ++*destroyed; }
    zevororeza::Ptr<C> m_more;
    int* destroyed = nullptr;
};

template <class C>
class SequenceCollectionTest : public ::testing::Test {};
// Lists of the first families and of a later one, vectors of three families;
// every named collection is checked against its record in all_classes_test.cpp.
using SequenceCases = ::testing::Types<CGroupDataList, CContactDataList, CFullUidList, CRecentUserList,
                                       CIMTextMessageList, LocalAddContactVector, CIMTextMessageVector, DB_MSGVector>;
TYPED_TEST_SUITE(SequenceCollectionTest, SequenceCases);
template <class C>
using SequenceCollectionAllocations = WatchesAllocator<SequenceCollectionTest<C>>;
TYPED_TEST_SUITE(SequenceCollectionAllocations, SequenceCases);

TYPED_TEST(SequenceCollectionTest, SignaturesOfAccessors) {
    using C = TypeParam;
    using H = typename C::value_type;
    using S = Sequence<C>;
    static_assert(std::is_same<H, zevororeza::Ptr<typename C::record_type>>::value,
                  "the elements are handles of the record type");
    static_assert(std::is_same<decltype(std::declval<const C&>().size()), std::int32_t>::value,
                  "size() is a signed 32-bit count");
    static_assert(std::is_same<decltype(std::declval<C&>().front()), H&>::value &&
                      std::is_same<decltype(std::declval<const C&>().front()), const H&>::value &&
                      std::is_same<decltype(std::declval<C&>().back()), H&>::value &&
                      std::is_same<decltype(std::declval<const C&>().back()), const H&>::value,
                  "front and back give a modifiable handle on a modifiable collection, a read-only one otherwise");
    static_assert(
        std::is_same<decltype(std::declval<const C&>().begin()), typename C::const_iterator>::value &&
            std::is_same<decltype(std::declval<const C&>().rbegin()), typename C::const_reverse_iterator>::value,
        "a read-only collection gives read-only iterators");
    static_assert(std::is_same<decltype(std::declval<C&>().getCollection()), typename S::storage_type&>::value,
                  "getCollection gives the embedded container itself");
    // A standard library whose empty list allocates a sentinel node may throw
    // here; a stronger promise would turn that bad_alloc into terminate.
    static_assert(std::is_nothrow_default_constructible<C>::value ==
                      std::is_nothrow_default_constructible<typename S::storage_type>::value,
                  "an empty collection promises no more than its empty container does");
}

TYPED_TEST(SequenceCollectionTest, NewCollectionIsEmpty) {
    zevororeza::Ptr<TypeParam> c;
    EXPECT_EQ(countOf(c), 1);
    EXPECT_EQ(c->size(), 0);
    EXPECT_TRUE(c->empty());
    EXPECT_TRUE(c->begin() == c->end());
    EXPECT_TRUE(c->rbegin() == c->rend());
    EXPECT_TRUE(Sequence<TypeParam>::storageReleased(*c)) << "a new collection has no storage";
    c->pop_back();  // nothing happens
    EXPECT_TRUE(c->empty());
    TypeParam* raw = TypeParam::CreateInstance();
    EXPECT_EQ(countOf(raw), 0);
    EXPECT_TRUE(raw->empty());
    zevororeza::Ptr<TypeParam> owner(raw);  // releases it
}

TYPED_TEST(SequenceCollectionTest, CopySharesEveryRecord) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    zevororeza::Ptr<TypeParam> c;
    H a, b, x;
    c->push_back(a);
    c->push_back(b);
    c->push_back(x);
    {
        TypeParam copy(*c);
        EXPECT_EQ(countOf(&copy), 0) << "the count is never copied";
        EXPECT_EQ(recordsOf(copy), (std::vector<R*>{a, b, x}));
        EXPECT_EQ(countOf(a), 3);
        EXPECT_EQ(countOf(b), 3);
        EXPECT_EQ(countOf(x), 3);
        // The containers are separate: removing from the copy leaves the source.
        copy.pop_back();
        EXPECT_EQ(c->size(), 3);
    }
    EXPECT_EQ(countOf(a), 2);
    EXPECT_EQ(countOf(b), 2);
    EXPECT_EQ(countOf(x), 2);
}

TYPED_TEST(SequenceCollectionTest, SelfAssignmentChangesNothing) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    zevororeza::Ptr<TypeParam> c;
    H a, b;
    c->push_back(a);
    c->push_back(b);
    const auto firstElement = &c->front();
    TypeParam& alias = *c;
    *c = alias;
    EXPECT_EQ(recordsOf(*c), (std::vector<R*>{a, b}));
    EXPECT_EQ(&c->front(), firstElement) << "self-assignment must not rebuild the collection";
    EXPECT_EQ(countOf(a), 2);
    EXPECT_EQ(countOf(b), 2);
}

TYPED_TEST(SequenceCollectionTest, GetCollectionIsTheEmbeddedContainer) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    zevororeza::Ptr<TypeParam> c;
    EXPECT_EQ(&c->getCollection(), &Sequence<TypeParam>::storage(*c));
    H a, b, x;
    auto& raw = c->getCollection();
    raw.push_back(b);
    raw.insert(raw.begin(), a);
    const typename Sequence<TypeParam>::storage_type tail{x};
    raw.insert(raw.end(), tail.begin(), tail.end());
    EXPECT_EQ(c->size(), 3);
    EXPECT_EQ(c->front(), static_cast<R*>(a));
    EXPECT_EQ(c->back(), static_cast<R*>(x));
    EXPECT_EQ(recordsOf(*c), (std::vector<R*>{a, b, x}));
    std::reverse(raw.begin(), raw.end());
    EXPECT_EQ(recordsOf(*c), (std::vector<R*>{x, b, a}));
    EXPECT_EQ(*c->begin(), static_cast<R*>(x));
    EXPECT_EQ(*c->rbegin(), static_cast<R*>(a));
    EXPECT_EQ(countOf(b), 2);
    EXPECT_EQ(countOf(x), 3) << "the collection's element and tail's";
}

TYPED_TEST(SequenceCollectionAllocations, EmptyHandleIsAnElementLikeAnyOther) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    const long before = liveAllocations();
    {
        zevororeza::Ptr<TypeParam> c;
        H a;
        c->push_back(H(false));
        c->push_back(a);
        Sequence<TypeParam>::insertEarly(*c, H(false));
        EXPECT_EQ(recordsOf(*c), (std::vector<R*>{nullptr, nullptr, a}));
        TypeParam copy(*c);
        EXPECT_EQ(recordsOf(copy), (std::vector<R*>{nullptr, nullptr, a}));
        *c = copy;
        EXPECT_EQ(c->size(), 3);
        c->erase(c->begin());
        EXPECT_EQ(recordsOf(*c), (std::vector<R*>{nullptr, a}));
        Sequence<TypeParam>::removeFirst(*c);
        EXPECT_EQ(recordsOf(*c), (std::vector<R*>{a}));
        EXPECT_EQ(countOf(a), 3);
    }
    EXPECT_EQ(liveAllocations(), before);
}

TYPED_TEST(SequenceCollectionAllocations, DestroyingTheCollectionReleasesItsRecords) {
    using H = typename TypeParam::value_type;
    const long before = liveAllocations();
    {
        H kept;
        {
            zevororeza::Ptr<TypeParam> c;
            c->push_back(kept);
            c->push_back(H());
            c->push_back(H());
            EXPECT_EQ(countOf(kept), 2);
        }
        EXPECT_EQ(countOf(kept), 1);
    }
    EXPECT_EQ(liveAllocations(), before);
}

// h holds the owner as its last reference; the source handle is an element
// of the owner's own collection, so releasing the owner during the
// assignment destroys the source.
TYPED_TEST(SequenceCollectionAllocations, HandleAssignedFromAnElementOfTheCollectionItReleases) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
    const long before = liveAllocations();
    {
        int destroyed = 0;
        Owner<TypeParam>* const owner = Owner<TypeParam>::CreateInstance();
        owner->destroyed = &destroyed;
        H h(static_cast<R*>(owner));
        owner->m_more->push_back(H());
        owner->m_more->push_back(H());
        R* const element = owner->m_more->back();
        ASSERT_EQ(countOf(element), 1);

        EXPECT_EQ(h = owner->m_more->back(), element);
        EXPECT_EQ(destroyed, 1) << "the owner should be gone with its collection";
        EXPECT_EQ(static_cast<R*>(h), element);
        EXPECT_EQ(countOf(h), 1);
    }
    EXPECT_EQ(liveAllocations(), before);
}

// The collection's first element holds the last reference to the owner, and
// is given the only handle to a record that lives in the owner's own
// collection: releasing the owner during the assignment destroys the source,
// so the element must take the record before it lets the owner go. The
// record is an owner too, so its death is counted rather than read after it.
TYPED_TEST(SequenceCollectionAllocations, ElementAssignedFromAnElementOfTheCollectionItReleases) {
    using C = TypeParam;
    using H = typename C::value_type;
    using R = typename C::record_type;
    using Replace = void (*)(H & element, H & source);
    const std::pair<const char*, Replace> cases[] = {
        {"copy assignment", [](H& element, H& source) { element = source; }},
        {"move assignment", [](H& element, H& source) { element = std::move(source); }},
    };
    for (const auto& [name, replace] : cases) {
        SCOPED_TRACE(name);
        const long before = liveAllocations();
        {
            int ownerDeaths = 0, recordDeaths = 0;
            zevororeza::Ptr<C> c;
            Owner<C>* const owner = Owner<C>::CreateInstance();
            owner->destroyed = &ownerDeaths;
            c->push_back(H(static_cast<R*>(owner)));
            c->push_back(H());
            Owner<C>* const record = Owner<C>::CreateInstance();
            record->destroyed = &recordDeaths;
            owner->m_more->push_back(H(static_cast<R*>(record)));
            ASSERT_EQ(countOf(record), 1);

            H& element = Sequence<C>::first(*c);
            replace(element, owner->m_more->back());
            EXPECT_EQ(ownerDeaths, 1) << "the owner should be gone with its collection";
            if (recordDeaths != 0) {
                ADD_FAILURE() << "the record was destroyed before the element took it";
                element.Detach();  // dangling: never released
                continue;
            }
            EXPECT_EQ(static_cast<R*>(element), static_cast<R*>(record));
            EXPECT_EQ(countOf(element), 1);
            EXPECT_EQ(c->size(), 2);
        }
        EXPECT_EQ(liveAllocations(), before);
    }
}

// -- allocation failures ------------------------------------------------------

TYPED_TEST(SequenceCollectionAllocations, FailedCopyLeavesNothing) {
    using H = typename TypeParam::value_type;
    struct State {
        zevororeza::Ptr<TypeParam> c;
        H a, b, x;
    };
    const int points = sweepAllocationFailures(
        [] {
            State s;
            s.c->push_back(s.a);
            s.c->push_back(s.b);
            s.c->push_back(s.x);
            return s;
        },
        [](State& s) { TypeParam copy(*s.c); },
        [](State& s) {
            EXPECT_EQ(countOf(s.a), 2);
            EXPECT_EQ(countOf(s.b), 2);
            EXPECT_EQ(countOf(s.x), 2);
            EXPECT_EQ(s.c->size(), 3);
        });
    EXPECT_GE(points, Sequence<TypeParam>::kCopyAllocations);
}

// The source has more elements than the target has room for: reusing the
// target's nodes or storage would leave it partly assigned when a later
// allocation fails, so the target gives up its elements (and a vector its
// storage) first, and a failure leaves it empty.
TYPED_TEST(SequenceCollectionAllocations, FailedAssignmentToASmallerTargetLeavesItEmpty) {
    using H = typename TypeParam::value_type;
    using R = typename TypeParam::record_type;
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
            Sequence<TypeParam>::shrink(*s.target);
            for (const H& h : s.incoming) {
                s.source->push_back(h);
            }
            return s;
        },
        [](State& s) { *s.target = *s.source; },
        [](State& s) {
            EXPECT_TRUE(s.target->empty());
            EXPECT_EQ(s.target->size(), 0);
            EXPECT_TRUE(Sequence<TypeParam>::storageReleased(*s.target)) << "the target kept its storage";
            for (const H& h : s.old) {
                EXPECT_EQ(countOf(h), 1);
            }
            EXPECT_EQ(recordsOf(*s.source), std::vector<R*>(s.incoming.begin(), s.incoming.end()));
            for (const H& h : s.incoming) {
                EXPECT_EQ(countOf(h), 2);
            }
        });
    EXPECT_GE(points, Sequence<TypeParam>::kCopyAllocations);
}

}  // namespace
}  // namespace ztest
