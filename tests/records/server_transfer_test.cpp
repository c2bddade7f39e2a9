// Server file-transfer records: every record against its table, and the two
// process records kept apart.
#include "support/all_classes.h"
#include "support/record_suite.h"

namespace ztest {

// No scalar of these records has a default of its own; the library zeroes them.

template <>
struct RecordInfo<CP2SPutFileParam> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = CP2SPutFileParam;
        // Every table in this file opens with the same four entries: m_str1, m_str2, m_n1 and
        // m_str3. The records differ in what follows, which here is one more string.
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), field32(&R::m_n1, "m_n1", 0),
                               text(&R::m_str3, "m_str3"), text(&R::m_str4, "m_str4"));
    }
};

template <>
struct RecordInfo<CP2SGetFileParam> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = CP2SGetFileParam;
        // The first five entries equal those of CP2SPutFileParam. The longer tail of two numbers
        // and four strings is why the pair does not share a template as the process records do.
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), field32(&R::m_n1, "m_n1", 0),
                               text(&R::m_str3, "m_str3"), text(&R::m_str4, "m_str4"), field32(&R::m_n2, "m_n2", 0),
                               text(&R::m_str5, "m_str5"), text(&R::m_str6, "m_str6"), text(&R::m_str7, "m_str7"),
                               text(&R::m_str8, "m_str8"), field32(&R::m_n3, "m_n3", 0));
    }
};

template <>
struct RecordInfo<CP2SPutFileResultParam> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = CP2SPutFileResultParam;
        // The five one-byte fields are listed singly, so each is checked under its own name. A
        // wrong default in one of them is not hidden by its neighbours.
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), field32(&R::m_n1, "m_n1", 0),
                               text(&R::m_str3, "m_str3"), field32(&R::m_n2, "m_n2", 0), text(&R::m_str4, "m_str4"),
                               text(&R::m_str5, "m_str5"), text(&R::m_str6, "m_str6"), text(&R::m_str7, "m_str7"),
                               field32(&R::m_n3, "m_n3", 0), field8(&R::m_by1, "m_by1", 0),
                               field8(&R::m_by2, "m_by2", 0), field8(&R::m_by3, "m_by3", 0),
                               field8(&R::m_by4, "m_by4", 0), field8(&R::m_by5, "m_by5", 0));
    }
};

template <>
struct RecordInfo<CP2SGetFileResultParam> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = CP2SGetFileResultParam;
        // This matches the put result through m_str4 and then diverges: it has six one-byte fields
        // and no further strings, where the put result has three more strings, a third number and
        // five bytes. A change to one result table therefore does not carry over to the other.
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), field32(&R::m_n1, "m_n1", 0),
                               text(&R::m_str3, "m_str3"), field32(&R::m_n2, "m_n2", 0), text(&R::m_str4, "m_str4"),
                               field8(&R::m_by1, "m_by1", 0), field8(&R::m_by2, "m_by2", 0),
                               field8(&R::m_by3, "m_by3", 0), field8(&R::m_by4, "m_by4", 0),
                               field8(&R::m_by5, "m_by5", 0), field8(&R::m_by6, "m_by6", 0));
    }
};

// The two process records share one table.
namespace {
// One template serves both classes because their field names, widths, defaults and kPublicDefault
// all agree. Since R is a parameter, the member pointers are formed separately for each class, and
// a missing or differently typed member shows up when that class's table is instantiated.
template <class R>
struct TransferProcessInfo {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), field32(&R::m_n1, "m_n1", 0),
                               text(&R::m_str3, "m_str3"), field32(&R::m_n2, "m_n2", 0), field32(&R::m_n3, "m_n3", 0));
    }
};
}  // namespace
// The specialization passes its own record type to the base. Naming the other process record here
// would yield member pointers of the wrong class.
template <>
struct RecordInfo<CP2SPutFileProcessParam> : TransferProcessInfo<CP2SPutFileProcessParam> {};
template <>
struct RecordInfo<CP2SGetFileProcessParam> : TransferProcessInfo<CP2SGetFileProcessParam> {};

template <>
struct RecordInfo<CP2SCancelParam> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = CP2SCancelParam;
        // The entry after the common four is a one-byte field, whereas CP2SCancelResultParam has a
        // 32-bit one in the same place. The helper has to match the width of the member.
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), field32(&R::m_n1, "m_n1", 0),
                               text(&R::m_str3, "m_str3"), field8(&R::m_by1, "m_by1", 0));
    }
};

template <>
struct RecordInfo<CP2SCancelResultParam> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = CP2SCancelResultParam;
        // These are the first five entries of the process table, without its m_n3. Reusing that
        // template would name a member this table does not have.
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), field32(&R::m_n1, "m_n1", 0),
                               text(&R::m_str3, "m_str3"), field32(&R::m_n2, "m_n2", 0));
    }
};

// A type added to ServerTransferRecords needs a specialization above this line, or the build stops
// here with this message.
static_assert(FieldTablesFor<ServerTransferRecords>::value, "every record of the family has a field table");
// Both suites take the same type list, so a record that joins the family gets the field tests and
// the allocation tests together.
INSTANTIATE_TYPED_TEST_SUITE_P(ServerTransfer, RecordTest, ServerTransferRecords);
INSTANTIATE_TYPED_TEST_SUITE_P(ServerTransfer, RecordAllocations, ServerTransferRecords);

// Twins share a field list but never convert into one another.
static_assert(TwinsStayApart<CP2SPutFileProcessParam, CP2SGetFileProcessParam>::value,
              "CP2SPutFileProcessParam and CP2SGetFileProcessParam are distinct classes, and neither handle takes the "
              "other's pointer");

}  // namespace ztest
