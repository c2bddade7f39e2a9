/*
 * Describes the group and contact records field by field and runs the two shared record suites
 * over them. Each RecordInfo specialization supplies a table of members with their expected
 * defaults, and ContactRecords names the types that the suites visit. A separate test pins down
 * the bit pattern of the group record's 64-bit default, and a compile-time check keeps two records
 * with equal field lists from mixing.
 */
#include "support/all_classes.h"
#include "support/record_suite.h"

namespace ztest {

template <>
struct RecordInfo<CGroupData> {
    static constexpr bool kPublicDefault = false;
    static auto fields() {
        using R = CGroupData;
        // m_ll1 is expected to start at -1, not 0, so zeroed memory does not pass for a correctly
        // built record.
        return std::make_tuple(field32(&R::m_n1, "m_n1", 0), field32(&R::m_n2, "m_n2", 0), text(&R::m_str1, "m_str1"),
                               field64(&R::m_ll1, "m_ll1", -1));
    }
};

template <>
struct RecordInfo<CContactData> {
    static constexpr bool kPublicDefault = false;
    static auto fields() {
        using R = CContactData;
        return std::make_tuple(text(&R::m_str1, "m_str1"), field64(&R::m_ll1, "m_ll1", 0), text(&R::m_str2, "m_str2"),
                               text(&R::m_str3, "m_str3"), field32(&R::m_n1, "m_n1", 0), field8(&R::m_by1, "m_by1", 0),
                               field8(&R::m_by2, "m_by2", 0));
    }
};

// m_ll1 has no default of its own; the library zeroes it.
template <>
struct RecordInfo<LocalAddContact> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = LocalAddContact;
        return std::make_tuple(text(&R::m_str1, "m_str1"), field64(&R::m_ll1, "m_ll1", 0));
    }
};

// m_n1 and m_n2 have no default of their own; the library zeroes them.
template <>
struct RecordInfo<CFullUid> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = CFullUid;
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), field32(&R::m_n1, "m_n1", 0),
                               field32(&R::m_n2, "m_n2", 0));
    }
};

// The fields and defaults match those of LocalAddContact, but kPublicDefault differs, so the two
// tables cannot simply share one base.
template <>
struct RecordInfo<CRecentUser> {
    static constexpr bool kPublicDefault = false;
    static auto fields() {
        using R = CRecentUser;
        return std::make_tuple(text(&R::m_str1, "m_str1"), field64(&R::m_ll1, "m_ll1", 0));
    }
};

static_assert(FieldTablesFor<ContactRecords>::value, "every record of the family has a field table");
INSTANTIATE_TYPED_TEST_SUITE_P(Contacts, RecordTest, ContactRecords);
INSTANTIATE_TYPED_TEST_SUITE_P(Contacts, RecordAllocations, ContactRecords);

TEST(GroupData, DefaultIdHasEveryBitSet) {
    CGroupDataPtr g;
    // Converting -1 to an unsigned 64-bit type gives 2^64 - 1, which is all ones. A default
    // widened from an unsigned 32-bit value would leave the upper half zero and fail.
    EXPECT_EQ(static_cast<std::uint64_t>(g->m_ll1), ~std::uint64_t{0});
}

// Twins share a field list but never convert into one another.
static_assert(TwinsStayApart<CRecentUser, LocalAddContact>::value,
              "CRecentUser and LocalAddContact are distinct classes, and neither handle takes the other's pointer");

}  // namespace ztest
