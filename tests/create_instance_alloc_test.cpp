// Creating a counted object costs one heap allocation, the object itself, and
// whatever its empty standard containers take: no control block, no storage
// reserved by an empty collection, no buffer for an empty string. Every
// counted class, through its factory and through its handle.
//
// An empty std::list, std::set or std::map allocates nothing in libstdc++ and
// libc++, but one sentinel node in some other standard libraries. That is the
// library's premise, so it is measured here, not assumed: each extra
// allocation of CreateInstance may fail and must then raise bad_alloc, never
// terminate.
#include <new>
#include <type_traits>

#include <gtest/gtest.h>

#include "support/all_classes.h"
#include "support/fault_alloc.h"

namespace ztest {
namespace {

// What a default-constructed C allocates and keeps while it lives.
template <class C>
long allocationsOfEmpty() {
    const long before = liveAllocations();
    const C empty;
    return liveAllocations() - before;
}

template <class T, class = void>
struct HasListField : std::false_type {};
template <class T>
struct HasListField<T, std::void_t<decltype(T::m_list)>> : std::true_type {};
template <class T, class = void>
struct HasVectorField : std::false_type {};
template <class T>
struct HasVectorField<T, std::void_t<decltype(T::m_vec1)>> : std::true_type {};
template <class T, class = void>
struct HasSetField : std::false_type {};
template <class T>
struct HasSetField<T, std::void_t<decltype(T::m_set)>> : std::true_type {};
template <class T, class = void>
struct HasMapField : std::false_type {};
template <class T>
struct HasMapField<T, std::void_t<decltype(T::m_map)>> : std::true_type {};

// The allocations of T's embedded empty containers: the collections' m_list
// or m_vec1, the records' m_list, m_set and m_map.
template <class T>
long emptyContainerAllocations() {
    long n = 0;
    if constexpr (HasListField<T>::value)
        n += allocationsOfEmpty<decltype(T::m_list)>();
    if constexpr (HasVectorField<T>::value)
        n += allocationsOfEmpty<decltype(T::m_vec1)>();
    if constexpr (HasSetField<T>::value)
        n += allocationsOfEmpty<decltype(T::m_set)>();
    if constexpr (HasMapField<T>::value)
        n += allocationsOfEmpty<decltype(T::m_map)>();
    return n;
}

template <class T>
using CreateInstanceAllocations = WatchesAllocator<>;
TYPED_TEST_SUITE(CreateInstanceAllocations, AllCounted);

TYPED_TEST(CreateInstanceAllocations, MakesOneAllocationBesidesEmptyContainers) {
    using T = TypeParam;
    const long before = liveAllocations();

    const long expected = 1 + emptyContainerAllocations<T>();

    // The first allocation is the object, the others its empty containers:
    // failing any of them fails the factory and leaves nothing behind.
    for (long k = 1; k <= expected; ++k) {
        {
            DisarmGuard guard;
            failNthAllocation(k);
            EXPECT_THROW(T::CreateInstance(), std::bad_alloc) << "allocation " << k << " of " << expected;
        }
        EXPECT_EQ(liveAllocations(), before) << "allocation " << k << " failed and something leaked";
    }

    // One more allocation, if there were one, would raise here.
    T* p = nullptr;
    {
        DisarmGuard guard;
        failNthAllocation(expected + 1);
        EXPECT_NO_THROW(p = T::CreateInstance()) << "CreateInstance made more than " << expected << " allocations";
    }
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(liveAllocations(), before + expected);
    p->AddRef();
    p->Release();
    EXPECT_EQ(liveAllocations(), before) << "the last Release did not free what CreateInstance took";

    // The handle adds none of its own.
    {
        DisarmGuard guard;
        failNthAllocation(expected + 1);
        zevororeza::Ptr<T> h;
        failNthAllocation(0);
        EXPECT_EQ(liveAllocations(), before + expected);
    }
    EXPECT_EQ(liveAllocations(), before);
}

// An allocator that reports failure with null: every factory gives null,
// constructs nothing at null, and every handle stays empty.
TYPED_TEST(CreateInstanceAllocations, NullFromTheAllocatorGivesNull) {
    using T = TypeParam;
    const long before = liveAllocations();
    {
        DisarmGuard guard;
        nullForNthAllocation(1);
        EXPECT_EQ(T::CreateInstance(), nullptr);
        nullForNthAllocation(1);
        zevororeza::Ptr<T> h;
        EXPECT_TRUE(h == nullptr);
    }
    EXPECT_EQ(liveAllocations(), before);
}

}  // namespace
}  // namespace ztest
