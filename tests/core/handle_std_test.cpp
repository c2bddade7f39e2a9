// Handles with the standard library: comparisons both ways, keys of the
// ordered and unordered containers, and (compiled as C++20 too) the ranges
// algorithms, which need a std::movable element.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#if __cplusplus >= 202002L
#include <concepts>
#include <iterator>
#include <ranges>
#endif

#include <gtest/gtest.h>

#include <zevororeza/zevororeza.h>

#include "support/probe.h"

namespace ztest {
namespace {

template <class H>
class HandleStdTest : public ::testing::Test {};
using StdHandles = ::testing::Types<CGroupDataPtr, CIMTextMessageVectorPtr>;
TYPED_TEST_SUITE(HandleStdTest, StdHandles);

// Every form, both operand orders, on an empty handle and two holding ones.
TYPED_TEST(HandleStdTest, ComparisonsBothWays) {
    using H = TypeParam;
    using T = typename H::element_type;
    H a, b, empty(false);
    // The copy refers to the same object and is const, so the comparisons below also have to
    // compile with a const handle on either side.
    const H aliasOfA = a;
    T* const pa = a;

    EXPECT_TRUE(a == aliasOfA && aliasOfA == a);
    EXPECT_FALSE(a != aliasOfA || aliasOfA != a);
    EXPECT_TRUE(a != b && b != a);
    EXPECT_FALSE(a == b || b == a);

    EXPECT_TRUE(empty == nullptr && nullptr == empty);
    EXPECT_FALSE(empty != nullptr || nullptr != empty);
    EXPECT_TRUE(a != nullptr && nullptr != a);
    EXPECT_FALSE(a == nullptr || nullptr == a);
    // The literals 0 and NULL are null pointer constants but not nullptr, so these forms must
    // resolve without ambiguity among the handle's comparison operators.
    EXPECT_TRUE(empty == 0 && 0 == empty && a != NULL && NULL != a) << "older code tests with 0 and NULL";

    EXPECT_TRUE(a == pa && pa == a);
    EXPECT_TRUE(b != pa && pa != b);
    EXPECT_FALSE(a != pa || pa != a);

    // The allocator decides which object has the lower address, so the expected order is computed
    // here. The two objects are distinct, so exactly one of a < b and b < a holds, and <= and >=
    // must give the same answers as < and >.
    const bool aFirst = std::less<T*>()(pa, static_cast<T*>(b));
    EXPECT_EQ(a < b, aFirst);
    EXPECT_EQ(b < a, !aFirst);
    EXPECT_EQ(a > b, !aFirst);
    EXPECT_EQ(a <= b, aFirst);
    EXPECT_EQ(a >= b, !aFirst);
    EXPECT_FALSE(a < aliasOfA || a > aliasOfA);
    EXPECT_TRUE(a <= aliasOfA && a >= aliasOfA);
}

// A key is the object held: copies of one handle are one key, and the
// containers hold their own references while the keys are stored.
TYPED_TEST(HandleStdTest, KeysOfOrderedAndUnorderedContainers) {
    using H = TypeParam;
    H a, b, c, empty(false);
    {
        // Six initializers make four keys: a and H(a) are one object, and empty and H(false) are
        // both null. The initializer copies die with this statement, leaving a with two
        // references, its own and the set's.
        std::set<H> set{a, b, H(a), empty, c, H(false)};
        EXPECT_EQ(set.size(), 4u);
        EXPECT_EQ(set.count(a), 1u);
        EXPECT_EQ(set.count(empty), 1u);
        EXPECT_EQ(countOf(a), 2);
        // The set orders by std::less<H> and is_sorted by operator<, so the two orders must agree.
        EXPECT_TRUE(std::is_sorted(set.begin(), set.end()));

        std::map<H, int> map;
        map[a] = 1;
        // The temporary finds the key stored for a, so the value becomes 1 + 10 = 11 and no second
        // entry appears.
        map[H(a)] += 10;
        map[b] = 2;
        EXPECT_EQ(map.size(), 2u);
        EXPECT_EQ(map.at(a), 11);
        EXPECT_EQ(map.find(c), map.end());

        std::unordered_map<H, int> hashed;
        hashed[a] = 1;
        hashed[H(a)] += 10;
        hashed[b] = 2;
        hashed[empty] = 3;
        EXPECT_EQ(hashed.size(), 3u);
        EXPECT_EQ(hashed.at(a), 11);
        EXPECT_EQ(hashed.at(H(false)), 3);
        // Equal handles must hash alike for the lookups above; hashing the pointer held gives that
        // for copies as well as for null.
        EXPECT_EQ(std::hash<H>()(a), std::hash<typename H::element_type*>()(a));

        std::unordered_set<H> hashedSet{a, H(a), b};
        EXPECT_EQ(hashedSet.size(), 2u);
        EXPECT_EQ(countOf(a), 5);  // a, set, map, hashed, hashedSet
    }
    EXPECT_EQ(countOf(a), 1);
    EXPECT_EQ(countOf(b), 1);
}

TYPED_TEST(HandleStdTest, StdSwapAndSortExchangeReferencesWithoutCounting) {
    using H = TypeParam;
    H a, b;
    typename H::element_type* const pa = a;
    typename H::element_type* const pb = b;
    std::swap(a, b);
    EXPECT_TRUE(a == pb && b == pa);
    EXPECT_EQ(countOf(a), 1);
    EXPECT_EQ(countOf(b), 1);

    std::vector<H> v(5);
    // Plain pointers take no reference, so the counts checked at the end belong to the handles
    // alone.
    std::vector<typename H::element_type*> expected(v.begin(), v.end());
    // Fresh objects may already lie in ascending address order; reversing first then leaves the
    // sort something to move.
    std::reverse(v.begin(), v.end());
    std::sort(v.begin(), v.end());
    // std::less gives a total order even for pointers to unrelated objects, which the built-in <
    // does not promise.
    std::sort(expected.begin(), expected.end(), std::less<typename H::element_type*>());
    ASSERT_TRUE(std::equal(v.begin(), v.end(), expected.begin(), expected.end(),
                           [](const H& h, typename H::element_type* p) { return h == p; }));
    for (const H& h : v) {
        EXPECT_EQ(countOf(h), 1);
    }
}

#if __cplusplus >= 202002L

static_assert(std::movable<CGroupDataPtr> && std::totally_ordered<CGroupDataPtr>,
              "handles are movable and ordered, as the ranges algorithms ask");
// std::copyable requires assignment from a const handle to yield exactly H&.
static_assert(!std::copyable<CGroupDataPtr>,
              "copy assignment returns the pointer held, not the handle, so handles are not std::copyable");
static_assert(std::sortable<CIMTextMessageVector::iterator> && std::sortable<CGroupDataList::list_type::iterator>,
              "a vector collection sorts with std::ranges::sort");

TEST(HandleRangesTest, SortAndSwapAVectorCollectionsElements) {
    CIMTextMessageVectorPtr v;
    for (int i = 0; i < 6; ++i) {
        v->push_back(CIMTextMessagePtr());
    }
    // With this one the vector has seven elements, and the single empty handle starts at the back,
    // the opposite end from where ascending order puts it.
    v->push_back(CIMTextMessagePtr(false));
    std::ranges::reverse(*v);
    std::ranges::sort(*v);
    EXPECT_TRUE(std::ranges::is_sorted(v->getCollection()));
    EXPECT_TRUE(v->front() == nullptr) << "null orders first";
    // Slot 0 holds the empty handle, which has no object to count, so the loop starts at 1.
    for (std::int32_t i = 1; i < v->size(); ++i) {
        EXPECT_EQ(countOf((*v)[i]), 1) << "sorting moves the handles without counting";
    }

    CIMTextMessage* const first = (*v)[1];
    CIMTextMessage* const last = v->back();
    // This exchanges the lowest and the highest non-null element, so the vector is out of order
    // again before the descending sort.
    std::ranges::swap((*v)[1], v->back());
    EXPECT_TRUE((*v)[1] == last && v->back() == first);
    EXPECT_EQ(countOf(first), 1);
    std::ranges::sort(*v, std::ranges::greater{});
    EXPECT_TRUE(v->back() == nullptr);
}

#endif

}  // namespace
}  // namespace ztest
