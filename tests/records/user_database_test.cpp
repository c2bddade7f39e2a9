/*
 * Describes the user database records to the shared record suites, so the tests themselves stay
 * generic. Each RecordInfo specialisation returns a tuple of field descriptors built from member
 * pointers, and the helpers walk that tuple to fill, compare and count fields. The typed suites
 * are then instantiated over the family's type list, which is kept in all_classes.h.
 */
#include "support/all_classes.h"
#include "support/record_suite.h"
#include "support/reference_suite.h"

namespace ztest {

template <>
struct RecordInfo<CProcUserDBData> {
    static constexpr bool kPublicDefault = false;
    static auto fields() {
        using R = CProcUserDBData;
        // Entries follow layout order, so m_n4 comes after the reference and the string. Only the
        // text entry adds to copyAllocations, giving 1 for this record.
        return std::make_tuple(field32(&R::m_n1, "m_n1", 0), field32(&R::m_n2, "m_n2", 0), field32(&R::m_n3, "m_n3", 0),
                               ref(&R::m_sp1, "m_sp1"), text(&R::m_str1, "m_str1"), field32(&R::m_n4, "m_n4", 0));
    }
};

// The integers have no default of their own; the library zeroes them.
template <>
struct RecordInfo<DBUserBaseInfo> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = DBUserBaseInfo;
        // field64 and field32 check the member's width at compile time, so changing an integer's
        // type means changing its entry too.
        return std::make_tuple(text(&R::m_str1, "m_str1"), field64(&R::m_ll1, "m_ll1", 0), text(&R::m_str2, "m_str2"),
                               text(&R::m_str3, "m_str3"), field32(&R::m_n1, "m_n1", 0), field32(&R::m_n2, "m_n2", 0));
    }
};

template <>
struct RecordInfo<DBUserExtrInfo> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = DBUserExtrInfo;
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), text(&R::m_str3, "m_str3"));
    }
};

template <>
struct RecordInfo<CDBContactInfoDetail> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = CDBContactInfoDetail;
        // fillAll seeds field i with seed * 31 + i. Entries 0 and 7 get letter runs of equal
        // length but different letters, so all 19 texts differ and a mixed-up copy shows.
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), text(&R::m_str3, "m_str3"),
                               text(&R::m_str4, "m_str4"), text(&R::m_str5, "m_str5"), text(&R::m_str6, "m_str6"),
                               text(&R::m_str7, "m_str7"), text(&R::m_str8, "m_str8"), text(&R::m_str9, "m_str9"),
                               text(&R::m_str10, "m_str10"), text(&R::m_str11, "m_str11"), text(&R::m_str12, "m_str12"),
                               text(&R::m_str13, "m_str13"), text(&R::m_str14, "m_str14"), text(&R::m_str15, "m_str15"),
                               text(&R::m_str16, "m_str16"), text(&R::m_str17, "m_str17"), text(&R::m_str18, "m_str18"),
                               text(&R::m_str19, "m_str19"));
    }
};

// The six integers have no default of their own; the library zeroes them.
template <>
struct RecordInfo<CEDBContactInfo> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = CEDBContactInfo;
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), field32(&R::m_n1, "m_n1", 0),
                               field32(&R::m_n2, "m_n2", 0), field32(&R::m_n3, "m_n3", 0), field32(&R::m_n4, "m_n4", 0),
                               field32(&R::m_n5, "m_n5", 0), field32(&R::m_n6, "m_n6", 0));
    }
};

// The specialisations must stay above this line, which is where they are first looked up.
static_assert(FieldTablesFor<UserDatabaseRecords>::value, "every record of the family has a field table");
INSTANTIATE_TYPED_TEST_SUITE_P(UserDatabase, RecordTest, UserDatabaseRecords);
INSTANTIATE_TYPED_TEST_SUITE_P(UserDatabase, RecordAllocations, UserDatabaseRecords);

// Lists the records whose table has a ref() entry, here just one; another record gaining such a
// field must be added by hand.
INSTANTIATE_TYPED_TEST_SUITE_P(UserDatabase, ReferenceFieldTest, ::testing::Types<CProcUserDBData>);

}  // namespace ztest
