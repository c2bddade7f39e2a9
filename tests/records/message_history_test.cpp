#include <cstring>
#include <new>

#include "support/all_classes.h"
#include "support/record_suite.h"

// The suite's scalar fill sets every byte of a field, so each 64-bit field
// below travels through copy and assignment with a value that needs all 64
// bits; a narrowed copy fails the suite's field comparison.

namespace ztest {

template <>
struct RecordInfo<DB_MSG> {
    static constexpr bool kPublicDefault = false;
    static auto fields() {
        using R = DB_MSG;
        return std::make_tuple(field32(&R::m_n1, "m_n1", 0), field32(&R::m_n2, "m_n2", 0), text(&R::m_str1, "m_str1"),
                               text(&R::m_str2, "m_str2"), text(&R::m_str3, "m_str3"), field64(&R::m_ll1, "m_ll1", 0),
                               text(&R::m_str4, "m_str4"), text(&R::m_str5, "m_str5"), text(&R::m_str6, "m_str6"),
                               text(&R::m_str7, "m_str7"), text(&R::m_str8, "m_str8"), text(&R::m_str9, "m_str9"),
                               field8(&R::m_by1, "m_by1", 0), field64(&R::m_ll2, "m_ll2", 0),
                               text(&R::m_str10, "m_str10"));
    }
};

template <>
struct RecordInfo<CMessagesInfo> {
    static constexpr bool kPublicDefault = false;
    static auto fields() {
        using R = CMessagesInfo;
        return std::make_tuple(text(&R::m_str1, "m_str1"), field32(&R::m_n1, "m_n1", 0), field32(&R::m_n2, "m_n2", 0),
                               field64(&R::m_ll1, "m_ll1", 0), field32(&R::m_n3, "m_n3", 0),
                               field32(&R::m_n4, "m_n4", 0), field32(&R::m_n5, "m_n5", 0), text(&R::m_str2, "m_str2"),
                               text(&R::m_str3, "m_str3"), text(&R::m_str4, "m_str4"));
    }
};

// m_ll1 has no default of its own; the library zeroes it.
template <>
struct RecordInfo<COnlineMsgs> {
    static constexpr bool kPublicDefault = false;
    static auto fields() {
        using R = COnlineMsgs;
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), field8(&R::m_by1, "m_by1", 0),
                               field64(&R::m_ll1, "m_ll1", 0), text(&R::m_str3, "m_str3"));
    }
};

// m_n1 has no default of its own; the library zeroes it.
template <>
struct RecordInfo<CDBQuovMemoRcdInfo> {
    static constexpr bool kPublicDefault = false;
    static auto fields() {
        using R = CDBQuovMemoRcdInfo;
        return std::make_tuple(field32(&R::m_n1, "m_n1", 0), text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"),
                               text(&R::m_str3, "m_str3"), text(&R::m_str4, "m_str4"), field64(&R::m_ll1, "m_ll1", 0),
                               field8(&R::m_by1, "m_by1", 0), field32(&R::m_n2, "m_n2", 2),
                               field32(&R::m_n3, "m_n3", 0), field32(&R::m_n4, "m_n4", 0),
                               field8(&R::m_by2, "m_by2", 0), field8(&R::m_by3, "m_by3", 1),
                               field64(&R::m_ll2, "m_ll2", 0));
    }
};

template <>
struct RecordInfo<CFeed> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = CFeed;
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), text(&R::m_str3, "m_str3"),
                               text(&R::m_str4, "m_str4"), text(&R::m_str5, "m_str5"), text(&R::m_str6, "m_str6"),
                               text(&R::m_str7, "m_str7"), text(&R::m_str8, "m_str8"), text(&R::m_str9, "m_str9"),
                               text(&R::m_str10, "m_str10"));
    }
};

static_assert(FieldTablesFor<MessageHistoryRecords>::value, "every record of the family has a field table");
INSTANTIATE_TYPED_TEST_SUITE_P(MessageHistory, RecordTest, MessageHistoryRecords);
INSTANTIATE_TYPED_TEST_SUITE_P(MessageHistory, RecordAllocations, MessageHistoryRecords);

// Built in storage full of nonzero bytes, so a string the constructor leaves
// unbuilt cannot pass as memory that happened to be zero.
TEST(Feed, PublicDefaultConstructorGivesTheDefaults) {
    alignas(CFeed) unsigned char storage[sizeof(CFeed)];
    std::memset(storage, 0xA5, sizeof storage);
    auto* feed = new (storage) CFeed;
    EXPECT_EQ(countOf(feed), 0);
    forEachField<CFeed>([&](const auto& f, int) { f.expectDefault(*feed); });
    feed->~CFeed();
}

}  // namespace ztest
