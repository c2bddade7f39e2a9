// Handles: the reference bookkeeping of every operation. Every handle is
// one template; the cases run on two of them, and the all-classes test
// creates and destroys every counted class through its own handle.
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <zevororeza/zevororeza.h>

#include "support/fault_alloc.h"
#include "support/probe.h"

namespace ztest {
namespace {

static_assert(!std::is_assignable<CGroupDataPtr&, CGroupData*>::value,
              "a handle has no assignment from a plain pointer");
static_assert(!std::is_convertible<CGroupData*, CGroupDataPtr>::value &&
                  !std::is_convertible<bool, CGroupDataPtr>::value,
              "plain pointers and flags become handles only explicitly");
static_assert(
    std::is_same<decltype(std::declval<CGroupDataPtr&>() = std::declval<const CGroupDataPtr&>()), CGroupData*>::value,
    "copy assignment returns the pointer held afterwards");
static_assert(
    std::is_same<decltype(std::declval<CGroupDataPtr&>() = std::declval<CGroupDataPtr>()), CGroupDataPtr&>::value,
    "move assignment returns the handle, as std::movable asks");
static_assert(std::is_nothrow_move_constructible<CGroupDataPtr>::value &&
                  std::is_nothrow_move_assignable<CGroupDataPtr>::value,
              "standard containers move handles instead of counting");
static_assert(std::has_virtual_destructor<CGroupDataPtr>::value && std::is_polymorphic<CGroupDataPtr>::value,
              "a handle's only virtual operation is its destructor");
static_assert(sizeof(CGroupDataPtr) == sizeof(void*) * 2, "a handle is its vtable pointer and m_p");

template <class H>
class HandleTest : public ::testing::Test {};
using Handles = ::testing::Types<CGroupDataPtr, LocalAddContactVectorPtr>;
TYPED_TEST_SUITE(HandleTest, Handles);
template <class T>
using HandleAllocations = WatchesAllocator<HandleTest<T>>;
TYPED_TEST_SUITE(HandleAllocations, Handles);

TYPED_TEST(HandleTest, DefaultConstructionCreatesWithCountOne) {
    TypeParam h;
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(h == nullptr);
    EXPECT_EQ(countOf(h), 1);
    TypeParam withTrue(true);
    ASSERT_NE(withTrue, nullptr);
    EXPECT_NE(withTrue, static_cast<typename TypeParam::element_type*>(h));
    EXPECT_EQ(countOf(withTrue), 1);
}

TYPED_TEST(HandleAllocations, FalseFlagMakesAnEmptyHandle) {
    const long before = liveAllocations();
    {
        TypeParam h(false);
        EXPECT_TRUE(h == nullptr);
        EXPECT_FALSE(h != nullptr);
        EXPECT_EQ(h.Detach(), nullptr);
    }
    EXPECT_EQ(liveAllocations(), before);
}

TYPED_TEST(HandleAllocations, CopiesShareTheObjectAndTheLastOneDestroysIt) {
    const long before = liveAllocations();
    {
        TypeParam a;
        {
            TypeParam b(a);
            EXPECT_EQ(b, static_cast<typename TypeParam::element_type*>(a));
            EXPECT_EQ(countOf(a), 2);
        }
        EXPECT_EQ(countOf(a), 1);
        EXPECT_GT(liveAllocations(), before);
    }
    EXPECT_EQ(liveAllocations(), before);
}

TYPED_TEST(HandleAllocations, AssignmentCases) {
    TypeParam a, b;
    // Self-assignment, and between two handles of one object: nothing changes.
    TypeParam& self = a;
    EXPECT_EQ(a = self, static_cast<typename TypeParam::element_type*>(a));
    EXPECT_EQ(countOf(a), 1);
    TypeParam alias(a);
    EXPECT_EQ(alias = a, static_cast<typename TypeParam::element_type*>(a));
    EXPECT_EQ(countOf(a), 2);

    // Another object: one more on the new, one less on the old.
    EXPECT_EQ(alias = b, static_cast<typename TypeParam::element_type*>(b));
    EXPECT_EQ(countOf(a), 1);
    EXPECT_EQ(countOf(b), 2);

    // An empty handle releases the held object, destroying it if last, and gives null.
    const long before = liveAllocations();
    TypeParam lone;
    EXPECT_EQ(lone = TypeParam(false), nullptr);
    EXPECT_TRUE(lone == nullptr);
    EXPECT_EQ(liveAllocations(), before);
}

TYPED_TEST(HandleTest, MoveHandsTheReferenceOver) {
    TypeParam a;
    auto* const object = static_cast<typename TypeParam::element_type*>(a);
    TypeParam b(std::move(a));
    EXPECT_TRUE(a == nullptr);  // NOLINT(bugprone-use-after-move): moved-from is empty by contract
    EXPECT_EQ(b, object);
    EXPECT_EQ(countOf(b), 1);

    TypeParam c;
    EXPECT_EQ(c = std::move(b), object);
    EXPECT_TRUE(b == nullptr);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(countOf(c), 1);
    TypeParam& same = c;
    EXPECT_EQ(c = std::move(same), object);
    EXPECT_EQ(countOf(c), 1);
}

TYPED_TEST(HandleAllocations, AttachAndDetachMoveReferencesWithoutCounting) {
    using T = typename TypeParam::element_type;
    TypeParam h;
    T* const held = h;
    h.Attach(held);  // the held pointer: nothing happens
    EXPECT_EQ(countOf(h), 1);

    T* fresh = T::CreateInstance();
    fresh->AddRef();  // the caller's reference, handed over by Attach
    const long withBoth = liveAllocations();
    h.Attach(fresh);
    EXPECT_EQ(h, fresh);
    EXPECT_EQ(countOf(fresh), 1);
    EXPECT_LT(liveAllocations(), withBoth) << "the old object was not released";

    T* out = h.Detach();
    EXPECT_EQ(out, fresh);
    EXPECT_TRUE(h == nullptr);
    EXPECT_EQ(countOf(out), 1);
    h.Attach(static_cast<IUnknown*>(out));  // the IUnknown form is the same operation
    EXPECT_EQ(countOf(h), 1);
    h.Attach(nullptr);
    EXPECT_TRUE(h == nullptr);
}

TYPED_TEST(HandleTest, WrappingCreateInstance) {
    using T = typename TypeParam::element_type;
    T* raw = T::CreateInstance();
    TypeParam counted(raw);
    EXPECT_EQ(countOf(raw), 1);

    T* raw2 = T::CreateInstance();
    TypeParam attached(false);
    attached.Attach(raw2);
    EXPECT_EQ(countOf(raw2), 0);
    raw2->AddRef();  // balance the reference the handle believes it owns
}

// A factory's result adopted: count 1 and destroyed with the handle; null
// gives an empty handle.
TYPED_TEST(HandleAllocations, AdoptNewTakesTheFirstReference) {
    using T = typename TypeParam::element_type;
    const long before = liveAllocations();
    {
        TypeParam h = zevororeza::adopt_new(T::CreateInstance());
        EXPECT_EQ(countOf(h), 1);
        TypeParam shared(h);
        EXPECT_EQ(countOf(h), 2);
    }
    EXPECT_EQ(liveAllocations(), before);
    EXPECT_TRUE(zevororeza::adopt_new(static_cast<T*>(nullptr)) == nullptr);
}

TYPED_TEST(HandleTest, IUnknownConstructionKeepsTheAddress) {
    using T = typename TypeParam::element_type;
    TypeParam original;
    IUnknown* unknown = original;
    TypeParam h(unknown);
    EXPECT_EQ(countOf(h), 2);
    EXPECT_EQ(static_cast<void*>(static_cast<T*>(h)), static_cast<void*>(unknown));
    EXPECT_EQ(static_cast<void*>(static_cast<IUnknown*>(h)), static_cast<void*>(unknown));
    EXPECT_EQ(static_cast<void*>(h.operator->()), static_cast<void*>(unknown));
    EXPECT_EQ(static_cast<void*>(h.get()), static_cast<void*>(unknown));
    EXPECT_EQ(static_cast<void*>(&*h), static_cast<void*>(unknown));
    EXPECT_EQ(countOf(h), 2);  // none of the accessors took a reference
    TypeParam none(static_cast<IUnknown*>(nullptr));
    EXPECT_TRUE(none == nullptr);
    EXPECT_EQ(none.get(), nullptr);
}

TYPED_TEST(HandleAllocations, CreationFailurePassesOnAndLeaksNothing) {
    const int points = sweepAllocationFailures([] { TypeParam h; });
    EXPECT_GE(points, 1);
    sweepAllocationFailures([] { TypeParam h(true); });
}

// A counted class of the test's own that holds a handle of its own kind, so a
// handle can be assigned from a field of the object it is about to release.
// Its destructor counts the deaths and, where asked, reads what a handle
// holds at that moment.
class Node : public CZL_ParamImpl {
public:
    static Node* CreateInstance() { return new Node; }
    ~Node() override {
        if (deaths != nullptr) {
            ++*deaths;
        }
        if (watched != nullptr) {
            *seen = *watched;
        }
    }
    zevororeza::Ptr<Node> next{false};
    int* deaths = nullptr;
    const zevororeza::Ptr<Node>* watched = nullptr;
    Node** seen = nullptr;
};

using HandleAssignmentAllocations = WatchesAllocator<>;

// h holds the last reference to node 1, whose field holds the only one to
// node 2, the source: releasing node 1 destroys the source handle during the
// assignment, so h must have node 2 before it lets node 1 go.
TEST_F(HandleAssignmentAllocations, SourceLivesInsideTheObjectBeingReleased) {
    using Replace = void (*)(zevororeza::Ptr<Node> & h);
    const std::pair<const char*, Replace> cases[] = {
        {"copy assignment", [](zevororeza::Ptr<Node>& h) { h = h->next; }},
        {"move assignment", [](zevororeza::Ptr<Node>& h) { h = std::move(h->next); }},
    };
    for (const auto& [name, replace] : cases) {
        SCOPED_TRACE(name);
        const long before = liveAllocations();
        {
            int firstDeaths = 0, secondDeaths = 0;
            zevororeza::Ptr<Node> h;
            h->deaths = &firstDeaths;
            h->next = zevororeza::Ptr<Node>();
            h->next->deaths = &secondDeaths;
            Node* const second = h->next;

            replace(h);
            EXPECT_EQ(firstDeaths, 1) << "node 1 should be gone";
            if (secondDeaths != 0) {
                ADD_FAILURE() << "node 2 was destroyed before h took it";
                h.Detach();  // dangling: never released
                continue;
            }
            EXPECT_EQ(static_cast<Node*>(h), second);
            EXPECT_EQ(countOf(h), 1);
            EXPECT_EQ(liveAllocations(), before + 1) << "node 1 should be gone, node 2 alive";
        }
        EXPECT_EQ(liveAllocations(), before);
    }
}

// Attach gives up the old object after it holds the new one: while the old
// object dies, the handle already holds the new one, never the object being
// destroyed.
TEST_F(HandleAssignmentAllocations, AttachHoldsTheNewObjectWhileTheOldOneDies) {
    const long before = liveAllocations();
    {
        Node* seen = nullptr;
        zevororeza::Ptr<Node> h;
        h->watched = &h;
        h->seen = &seen;
        Node* const fresh = Node::CreateInstance();
        fresh->AddRef();  // the caller's reference, handed over
        h.Attach(fresh);
        EXPECT_EQ(seen, fresh) << "the handle still held the object being destroyed";
        EXPECT_EQ(countOf(h), 1);
        EXPECT_EQ(liveAllocations(), before + 1);
    }
    EXPECT_EQ(liveAllocations(), before);
}

}  // namespace
}  // namespace ztest
