// Every counted class of the library through its own handle: created with
// count 1, shared, asked for IUnknown, and destroyed exactly once.
#include <gtest/gtest.h>

#include "support/all_classes.h"
#include "support/fault_alloc.h"
#include "support/field_layout.h"
#include "support/probe.h"

namespace ztest {
namespace {

// The parameter goes unused: a typed suite needs a fixture template, and each class shares the
// same allocator-watching fixture, without which liveAllocations would fail the test.
template <class T>
using EveryCountedClass = WatchesAllocator<>;
TYPED_TEST_SUITE(EveryCountedClass, AllCounted);

TYPED_TEST(EveryCountedClass, LivesThroughItsHandleAndDiesOnce) {
    using T = TypeParam;
    static_assert(std::is_base_of<CZL_ParamImpl, T>::value && std::has_virtual_destructor<T>::value,
                  "a counted class derives from CZL_ParamImpl");
    const long before = liveAllocations();
    {
        // A default-constructed handle creates its record and takes the first reference; it does
        // not start empty.
        zevororeza::Ptr<T> h;
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(countOf(h), 1);
        zevororeza::Ptr<T> copy(h);
        EXPECT_EQ(countOf(h), 2);
        void* out = nullptr;
        // The answer carries its own reference, 2 + 1 = 3, which no handle owns, so it has to be
        // released by hand below.
        ASSERT_EQ(h->QueryInterface(IID_IUnknown, &out), S_OK);
        EXPECT_EQ(out, static_cast<void*>(static_cast<IUnknown*>(h)));
        EXPECT_EQ(countOf(h), 3);
        static_cast<IUnknown*>(out)->Release();
        // Detach gives up the pointer without a Release and Attach takes it back without an
        // AddRef, so the count stays 2 and the two calls must be paired.
        T* raw = copy.Detach();
        EXPECT_EQ(countOf(raw), 2);
        copy.Attach(raw);
        // Shows that the watch sees this record at all; otherwise the equality after the scope
        // could pass without proving anything.
        EXPECT_GT(liveAllocations(), before);
    }
    EXPECT_EQ(liveAllocations(), before) << "not destroyed with its last handle";

    // The bare factory starts at 0, so AddRef must come first; the Release that returns 0 destroys
    // the object and leaves fresh dangling.
    T* fresh = T::CreateInstance();
    EXPECT_EQ(countOf(fresh), 0);
    EXPECT_EQ(fresh->AddRef(), 1u);
    EXPECT_EQ(fresh->Release(), 0u);
    EXPECT_EQ(liveAllocations(), before);
}

TYPED_TEST(EveryCountedClass, CreationFailureLeavesNothing) {
    using T = TypeParam;
    sweepAllocationFailures([] {
        T* p = T::CreateInstance();
        p->AddRef();
        p->Release();
    });
    // The handle's own constructor is swept too, by default and with an explicit true; false would
    // give an empty handle.
    sweepAllocationFailures([] { zevororeza::Ptr<T> h; });
    sweepAllocationFailures([] { zevororeza::Ptr<T> h(true); });
}

// The library's field table of every counted class holds each of its members
// once, in layout order: only alignment padding lies between, before or
// after them.
TYPED_TEST(EveryCountedClass, LibraryFieldTableTilesTheClass) {
    using T = TypeParam;
    zevororeza::Ptr<T> h;
    const std::string name = zevororeza::className(typeid(T));
    constexpr auto fields = zevororeza::RecordFields<T>::fields();
    EXPECT_EQ(tilingFault(name, *h, fields), "");
    EXPECT_EQ(tailWrittenByConstructor<T>(endOfFields(*h, fields)), -1)
        << name << ": a member the table leaves out lies after its last field";
}

// The feature list of the records with CopyDataToObj holds exactly those
// that declare it.
template <class R, class = void>
struct HasCopyDataToObj : std::false_type {};
template <class R>
struct HasCopyDataToObj<R, std::void_t<decltype(std::declval<const R&>().CopyDataToObj(std::declval<R*>()))>>
    : std::true_type {};
template <class List>
struct CopyDataToObjCount;
template <class... R>
struct CopyDataToObjCount<::testing::Types<R...>> {
    static constexpr int declared = (0 + ... + (HasCopyDataToObj<R>::value ? 1 : 0));
    static constexpr int listed = static_cast<int>(sizeof...(R));
};
static_assert(CopyDataToObjCount<RecordsWithCopyDataToObj>::declared ==
                  CopyDataToObjCount<RecordsWithCopyDataToObj>::listed,
              "RecordsWithCopyDataToObj lists a record without CopyDataToObj");
static_assert(CopyDataToObjCount<AllRecords>::declared == CopyDataToObjCount<RecordsWithCopyDataToObj>::listed,
              "a record declares CopyDataToObj but RecordsWithCopyDataToObj does not list it");

// Every named collection holds, shares and releases records of its own class.
template <class C>
using EveryCollection = WatchesAllocator<>;
using AllCollections = Concat<ListCollections, VectorCollections>::type;
TYPED_TEST_SUITE(EveryCollection, AllCollections);

TYPED_TEST(EveryCollection, GathersSharesAndReleasesItsRecords) {
    using C = TypeParam;
    using Element = typename C::value_type;
    const long before = liveAllocations();
    {
        Element record;
        zevororeza::Ptr<C> collection;
        collection->push_back(record);
        collection->push_back(record);
        // Duplicates are kept and each holds a reference: one for record plus two for the
        // elements.
        EXPECT_EQ(countOf(record), 3);
        {
            // Copying the collection copies handles, not records, so the count goes from 3 to 5
            // and returns to 3 when copy ends.
            C copy(*collection);
            EXPECT_EQ(copy.size(), 2);
            EXPECT_EQ(copy.front(), static_cast<IUnknown*>(record));
            EXPECT_EQ(countOf(record), 5);
        }
        sweepAllocationFailures([&] { C copy(*collection); });
        collection->pop_back();
        EXPECT_EQ(countOf(record), 2);
    }
    // The collection was declared last and goes first, taking the count from 2 to 1; record then
    // takes it to 0.
    EXPECT_EQ(liveAllocations(), before);
}

}  // namespace
}  // namespace ztest
