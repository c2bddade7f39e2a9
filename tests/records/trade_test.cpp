// Trade records: every record against its table, the counted interface
// references they hold, the lists of handles in the two list records, and
// the twins kept apart.
#include <list>
#include <vector>

#include "support/all_classes.h"
#include "support/record_suite.h"
#include "support/reference_suite.h"

namespace ztest {
namespace {

// Fills a trade list with one to three handles to fresh records, so lists
// filled from any two seeds never hold the same records.
template <class Handle>
void fillWithFreshRecords(std::list<Handle>& list, int seed) {
    list.clear();
    for (int i = 0; i <= seed % 3; ++i) {
        list.emplace_back();
    }
}

//! the objects a list of handles refers to, in order (null for an empty handle)
template <class Handle>
std::vector<IUnknown*> pointersOf(const std::list<Handle>& list) {
    std::vector<IUnknown*> out;
    for (const Handle& h : list) {
        out.push_back(static_cast<IUnknown*>(h));
    }
    return out;
}

// TradeOrder and TradeItem share one table.
template <class R>
struct TradeWrapperInfo {
    static constexpr bool kPublicDefault = true;
    static auto fields() { return std::make_tuple(ref(&R::m_sp1, "m_sp1")); }
};

}  // namespace

template <>
struct RecordInfo<TradeOrder> : TradeWrapperInfo<TradeOrder> {};
template <>
struct RecordInfo<TradeItem> : TradeWrapperInfo<TradeItem> {};

template <>
struct RecordInfo<CGoodInfo> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        return std::make_tuple(text(&CGoodInfo::m_str1, "m_str1"), ref(&CGoodInfo::m_sp1, "m_sp1"));
    }
};

// m_n1 and m_n2 have no default of their own; the library zeroes them.
template <>
struct RecordInfo<TradeOrderList> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = TradeOrderList;
        return std::make_tuple(container(&R::m_list, "m_list", fillWithFreshRecords<TradeOrderPtr>),
                               text(&R::m_str1, "m_str1"), field32(&R::m_n1, "m_n1", 0), field32(&R::m_n2, "m_n2", 0));
    }
};

template <>
struct RecordInfo<TradeItemList> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        return std::make_tuple(container(&TradeItemList::m_list, "m_list", fillWithFreshRecords<TradeItemPtr>));
    }
};

static_assert(FieldTablesFor<TradeRecords>::value, "every record of the family has a field table");
INSTANTIATE_TYPED_TEST_SUITE_P(Trade, RecordTest, TradeRecords);
INSTANTIATE_TYPED_TEST_SUITE_P(Trade, RecordAllocations, TradeRecords);

// -- interface references -------------------------------------------------------

using TradeRecordsWithAReference = ::testing::Types<TradeOrder, TradeItem, CGoodInfo>;
INSTANTIATE_TYPED_TEST_SUITE_P(Trade, ReferenceFieldTest, TradeRecordsWithAReference);

// -- the lists of the two list records ----------------------------------------------

template <class L>
class TradeListTest : public ::testing::Test {
protected:
    using Handle = typename decltype(L::m_list)::value_type;

    //! the counts of the three records, each held once by the fixture
    std::vector<int> counts() const { return {countOf(h[0]), countOf(h[1]), countOf(h[2])}; }
    std::vector<IUnknown*> pointers(std::vector<int> which) const {
        std::vector<IUnknown*> out;
        for (int i : which) {
            out.push_back(i < 0 ? nullptr : static_cast<IUnknown*>(h[i]));
        }
        return out;
    }

    Handle h[3];
};
using TradeLists = ::testing::Types<TradeOrderList, TradeItemList>;
TYPED_TEST_SUITE(TradeListTest, TradeLists);

TYPED_TEST(TradeListTest, CopySharesTheRecordsInOrder) {
    TypeParam src;
    src.m_list = {this->h[0], this->h[1], this->h[2]};
    {
        TypeParam copy(src);
        EXPECT_EQ(pointersOf(copy.m_list), this->pointers({0, 1, 2}));
        EXPECT_EQ(this->counts(), (std::vector<int>{3, 3, 3}));
    }
    EXPECT_EQ(this->counts(), (std::vector<int>{2, 2, 2}));
}

TYPED_TEST(TradeListTest, SelfAssignmentLeavesTheListAndTheCounts) {
    TypeParam list;
    list.m_list = {this->h[0], this->h[1], this->h[2]};
    const auto* firstElement = &list.m_list.front();
    TypeParam& self = list;
    list = self;
    EXPECT_EQ(pointersOf(list.m_list), this->pointers({0, 1, 2}));
    EXPECT_EQ(&list.m_list.front(), firstElement) << "the list was rebuilt";
    EXPECT_EQ(this->counts(), (std::vector<int>{2, 2, 2}));
}

TYPED_TEST(TradeListTest, AssigningAnEmptyListReleasesEachRecordOnce) {
    TypeParam list;
    list.m_list = {this->h[0], this->h[1], this->h[2]};
    const TypeParam empty;
    list = empty;
    EXPECT_TRUE(list.m_list.empty());
    EXPECT_EQ(this->counts(), (std::vector<int>{1, 1, 1}));
}

TYPED_TEST(TradeListTest, NullHandlesAreCopiedAsNull) {
    using Handle = typename TestFixture::Handle;
    {
        TypeParam src;
        src.m_list = {this->h[0], Handle(nullptr), this->h[2]};
        TypeParam copy(src);
        TypeParam assigned;
        assigned.m_list = {this->h[1]};
        assigned = src;
        EXPECT_EQ(pointersOf(copy.m_list), this->pointers({0, -1, 2}));
        EXPECT_EQ(pointersOf(assigned.m_list), this->pointers({0, -1, 2}));
        EXPECT_EQ(this->counts(), (std::vector<int>{4, 1, 4}));
    }
    EXPECT_EQ(this->counts(), (std::vector<int>{1, 1, 1}));
}

using TradeOrderListAssignmentAllocations = WatchesAllocator<>;
TEST_F(TradeOrderListAssignmentAllocations, AFailedCopyLeavesTheListEmptyAndHoldsNothing) {
    struct State {
        std::vector<TradeOrderPtr> orders;  // five distinct records: three for src, two for dst
        TradeOrderListPtr src, dst;
    };
    const int points = sweepAllocationFailures(
        [] {
            State s{std::vector<TradeOrderPtr>(5), TradeOrderListPtr(), TradeOrderListPtr()};
            s.src->m_list.assign(s.orders.begin(), s.orders.begin() + 3);
            s.dst->m_list.assign(s.orders.begin() + 3, s.orders.end());
            // Short enough to need no allocation: every failure point is a list element.
            s.src->m_str1 = ZTEXT("new");
            s.dst->m_str1 = ZTEXT("old");
            return s;
        },
        [](State& s) { *s.dst = *s.src; },
        [](State& s) {
            EXPECT_TRUE(s.dst->m_list.empty());
            EXPECT_EQ(s.dst->m_str1, ZTEXT("old")) << "fields after the list were assigned";
            // orders holds each record once; src still holds its three, dst none
            const std::vector<int> expected{2, 2, 2, 1, 1};
            std::vector<int> counts;
            for (const TradeOrderPtr& o : s.orders) {
                counts.push_back(countOf(o));
            }
            EXPECT_EQ(counts, expected);
        });
    EXPECT_EQ(points, 3) << "one allocation per copied element, nothing else";
}

// -- twins ----------------------------------------------------------------------------

static_assert(TwinsStayApart<TradeOrder, TradeItem>::value,
              "TradeOrder and TradeItem are distinct classes, and neither handle takes the other's pointer");

}  // namespace ztest
