// Download, file check and media records: every record against its table,
// and the twins kept apart.
#include "support/all_classes.h"
#include "support/record_suite.h"

namespace ztest {

// The shared suites reach a record's fields through this specialization, picked by the record type
// alone. An entry pairs a member pointer with its name, and a scalar entry adds the value that
// default construction must give.
template <>
struct RecordInfo<CHttpDownloadReq> {
    static constexpr bool kPublicDefault = false;
    static auto fields() {
        using R = CHttpDownloadReq;
        // Of the four scalars only m_n2 is expected to start nonzero, at 60. Text entries take no
        // default argument.
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), text(&R::m_str3, "m_str3"),
                               field32(&R::m_n1, "m_n1", 0), field8(&R::m_by1, "m_by1", 0),
                               field32(&R::m_n2, "m_n2", 60), field8(&R::m_by2, "m_by2", 0));
    }
};

// The scalars of CHttpDownloadRsp and FileSecurityCheckParam have no default
// of their own; the library zeroes them.
template <>
struct RecordInfo<CHttpDownloadRsp> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = CHttpDownloadRsp;
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), field32(&R::m_n1, "m_n1", 0),
                               text(&R::m_str3, "m_str3"), text(&R::m_str4, "m_str4"), field32(&R::m_n2, "m_n2", 0),
                               field8(&R::m_by1, "m_by1", 0));
    }
};

template <>
struct RecordInfo<FileSecurityCheckParam> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = FileSecurityCheckParam;
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), field32(&R::m_n1, "m_n1", 0));
    }
};

// AlbumHandleParam and IMTradeImageDownloadResult share one table.
namespace {
// The member pointers depend on R, so each class gets a table of its own even though the text is
// written once. A field added to just one of the two classes would need its own specialization.
template <class R>
struct MediaTwoTextInfo {
    static constexpr bool kPublicDefault = true;
    static auto fields() { return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2")); }
};
}  // namespace
// Inheritance is enough here, because kPublicDefault and fields() are static and are found through
// the specialization.
template <>
struct RecordInfo<IMTradeImageDownloadResult> : MediaTwoTextInfo<IMTradeImageDownloadResult> {};
template <>
struct RecordInfo<AlbumHandleParam> : MediaTwoTextInfo<AlbumHandleParam> {};

// A single field still goes into a tuple, so its table has the same form as the longer ones.
template <>
struct RecordInfo<FlashHandleParam> {
    static constexpr bool kPublicDefault = true;
    static auto fields() { return std::make_tuple(text(&FlashHandleParam::m_str1, "m_str1")); }
};

template <>
struct RecordInfo<CHelpCenterParam> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = CHelpCenterParam;
        return std::make_tuple(field32(&R::m_n1, "m_n1", 0), text(&R::m_str1, "m_str1"));
    }
};

// This must come after the specializations above, since a specialization has to be declared before
// anything instantiates it.
static_assert(FieldTablesFor<DownloadRecords>::value, "every record of the family has a field table");
// The first argument becomes part of the test names and keeps this run of the suite apart from
// those of the other families.
INSTANTIATE_TYPED_TEST_SUITE_P(Downloads, RecordTest, DownloadRecords);
INSTANTIATE_TYPED_TEST_SUITE_P(Downloads, RecordAllocations, DownloadRecords);

// Twins share a field list but never convert into one another.
static_assert(TwinsStayApart<AlbumHandleParam, IMTradeImageDownloadResult>::value,
              "AlbumHandleParam and IMTradeImageDownloadResult are distinct classes, and neither handle takes the "
              "other's pointer");

}  // namespace ztest
