/*
 * Checks the sub-account records against their field tables and runs the shared suites over them.
 * Two of the records hold a single interface reference, so they also go through the reference
 * suite, while the third holds only a string and integers.
 */
#include "support/all_classes.h"
#include "support/record_suite.h"
#include "support/reference_suite.h"

namespace ztest {

template <>
struct RecordInfo<IMSubUser> {
    static constexpr bool kPublicDefault = true;
    // A reference is listed with ref and carries no default argument, unlike the scalar entries.
    static auto fields() { return std::make_tuple(ref(&IMSubUser::m_sp1, "m_sp1")); }
};

template <>
struct RecordInfo<IMSubGroup> {
    static constexpr bool kPublicDefault = true;
    static auto fields() { return std::make_tuple(ref(&IMSubGroup::m_sp1, "m_sp1")); }
};

// The five integers have no default of their own; the library zeroes them.
template <>
struct RecordInfo<IMRecentTraderUser> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = IMRecentTraderUser;
        return std::make_tuple(text(&R::m_str1, "m_str1"), field32(&R::m_n1, "m_n1", 0), field32(&R::m_n2, "m_n2", 0),
                               field32(&R::m_n3, "m_n3", 0), field32(&R::m_n4, "m_n4", 0),
                               field32(&R::m_n5, "m_n5", 0));
    }
};

static_assert(FieldTablesFor<SubAccountRecords>::value, "every record of the family has a field table");
INSTANTIATE_TYPED_TEST_SUITE_P(SubAccounts, RecordTest, SubAccountRecords);
INSTANTIATE_TYPED_TEST_SUITE_P(SubAccounts, RecordAllocations, SubAccountRecords);

using SubAccountTwins = ::testing::Types<IMSubUser, IMSubGroup>;
// IMRecentTraderUser is left out of this list because its table has no ref entry for the suite to
// work on.
INSTANTIATE_TYPED_TEST_SUITE_P(SubAccounts, ReferenceFieldTest, SubAccountTwins);

// Twins share a field list but never convert into one another.
static_assert(TwinsStayApart<IMSubUser, IMSubGroup>::value,
              "IMSubUser and IMSubGroup are distinct classes, and neither handle takes the other's pointer");

}  // namespace ztest
