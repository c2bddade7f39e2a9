// Promotion and text records: every record against its table, the vectors of
// these and of the file security checks, and the twins kept apart.
#include "support/all_classes.h"
#include "support/record_suite.h"

namespace ztest {

// m_n1 and m_n2 have no default of their own; the library zeroes them.
template <>
struct RecordInfo<Advertisement> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = Advertisement;
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), text(&R::m_str3, "m_str3"),
                               text(&R::m_str4, "m_str4"), text(&R::m_str5, "m_str5"), field32(&R::m_n1, "m_n1", 0),
                               field32(&R::m_n2, "m_n2", 0));
    }
};

template <>
struct RecordInfo<PaString> {
    static constexpr bool kPublicDefault = true;
    static auto fields() { return std::make_tuple(text(&PaString::m_str1, "m_str1")); }
};

static_assert(FieldTablesFor<PromotionRecords>::value, "every record of the family has a field table");
INSTANTIATE_TYPED_TEST_SUITE_P(Promotion, RecordTest, PromotionRecords);
INSTANTIATE_TYPED_TEST_SUITE_P(Promotion, RecordAllocations, PromotionRecords);

// The library instantiates these vectors; client code reaches their
// allocating members only through it.
template <class V>
using CheckAndPromotionVectorTest = WatchesAllocator<>;
using CheckAndPromotionVectors = ::testing::Types<AdvertisementVector, PaStringVector, FileSecurityCheckParamVector>;
TYPED_TEST_SUITE(CheckAndPromotionVectorTest, CheckAndPromotionVectors);

TYPED_TEST(CheckAndPromotionVectorTest, SharesItsRecordsAndReleasesThemWithItsLastHandle) {
    using V = TypeParam;
    const long before = liveAllocations();
    {
        typename V::value_type record;
        zevororeza::Ptr<V> vec;
        vec->push_back(record);
        vec->push_back(record);
        V copy(*vec);
        EXPECT_EQ(copy.size(), 2);
        EXPECT_EQ(copy[1], record);
        EXPECT_EQ(countOf(record), 5);
        vec = zevororeza::Ptr<V>(false);
        EXPECT_EQ(countOf(record), 3);
    }
    EXPECT_EQ(liveAllocations(), before);
}

// Twins share a field list but never convert into one another.
static_assert(TwinsStayApart<PaString, FlashHandleParam>::value,
              "PaString and FlashHandleParam are distinct classes, and neither handle takes the other's pointer");

}  // namespace ztest
