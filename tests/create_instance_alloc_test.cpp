// Creating a counted object costs exactly one heap allocation, the object
// itself: no control block, no storage reserved by an empty collection, no
// buffer for an empty string. Every counted class, through its factory and
// through its handle.
#include <new>

#include <gtest/gtest.h>

#include "support/all_classes.h"
#include "support/fault_alloc.h"

namespace ztest {
namespace {

template <class T>
using CreateInstanceAllocations = WatchesAllocator<>;
TYPED_TEST_SUITE(CreateInstanceAllocations, AllCounted);

TYPED_TEST(CreateInstanceAllocations, MakesExactlyOneAllocation) {
    using T = TypeParam;
    const long before = liveAllocations();

    // The first allocation is the object: failing it fails the factory.
    {
        DisarmGuard guard;
        failNthAllocation(1);
        EXPECT_THROW(T::CreateInstance(), std::bad_alloc);
    }
    EXPECT_EQ(liveAllocations(), before);

    // A second allocation, if there were one, would raise here.
    T* p = nullptr;
    {
        DisarmGuard guard;
        failNthAllocation(2);
        EXPECT_NO_THROW(p = T::CreateInstance()) << "CreateInstance made more than one allocation";
    }
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(liveAllocations(), before + 1);
    p->AddRef();
    p->Release();
    EXPECT_EQ(liveAllocations(), before) << "the last Release did not free the one allocation";

    // The handle adds none of its own.
    {
        DisarmGuard guard;
        failNthAllocation(2);
        zevororeza::Ptr<T> h;
        failNthAllocation(0);
        EXPECT_EQ(liveAllocations(), before + 1);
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
