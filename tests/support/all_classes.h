// The one table of every counted class of the library: records by family,
// string containers, list and vector collections, as ::testing::Types taken
// from the library's class lists. Suites that must cover every class take
// their types from here.
#pragma once

#include <gtest/gtest.h>

#include <zevororeza/zevororeza.h>

namespace ztest {

// A zevororeza::TypeList as the ::testing::Types of a typed suite.
template <class List>
struct TypesOfList;
template <class... T>
struct TypesOfList<zevororeza::TypeList<T...>> {
    using type = ::testing::Types<T...>;
};
template <class List>
using TypesOf = typename TypesOfList<List>::type;

template <class... Lists>
struct Concat;
template <class... A>
struct Concat<::testing::Types<A...>> {
    using type = ::testing::Types<A...>;
};
template <class... A, class... B, class... Rest>
struct Concat<::testing::Types<A...>, ::testing::Types<B...>, Rest...> {
    using type = typename Concat<::testing::Types<A..., B...>, Rest...>::type;
};

// One list per family of records, each run through the record suite by its
// family's test (tests/records/), whose instantiation fails to compile for a
// record without a field table. Every list is the library's own class list
// (zevororeza/core/class_list.h), so a class the headers list is here.
using ContactRecords = TypesOf<ZEVOROREZA_TYPE_LIST(ZEVOROREZA_GROUPS_CONTACTS_RECORDS)>;
using UserDatabaseRecords = TypesOf<ZEVOROREZA_TYPE_LIST(ZEVOROREZA_USER_DATABASE_RECORDS)>;
using SubAccountRecords = TypesOf<ZEVOROREZA_TYPE_LIST(ZEVOROREZA_SUB_ACCOUNTS_RECORDS)>;
using ChatRecords = TypesOf<ZEVOROREZA_TYPE_LIST(ZEVOROREZA_CHAT_MESSAGES_RECORDS)>;
using SystemMessageRecords = TypesOf<ZEVOROREZA_TYPE_LIST(ZEVOROREZA_SYSTEM_MESSAGES_RECORDS)>;
using MessageHistoryRecords = TypesOf<ZEVOROREZA_TYPE_LIST(ZEVOROREZA_MESSAGE_HISTORY_RECORDS)>;
using ServerTransferRecords = TypesOf<ZEVOROREZA_TYPE_LIST(ZEVOROREZA_SERVER_TRANSFER_RECORDS)>;
using DownloadRecords = TypesOf<ZEVOROREZA_TYPE_LIST(ZEVOROREZA_DOWNLOADS_RECORDS)>;
using TradeRecords = TypesOf<ZEVOROREZA_TYPE_LIST(ZEVOROREZA_TRADE_RECORDS)>;
using PromotionRecords = TypesOf<ZEVOROREZA_TYPE_LIST(ZEVOROREZA_PROMOTION_RECORDS)>;

// Records by feature, apart from the family lists, so a new record of a family
// does not need the feature: the records with CopyDataToObj (checked against
// the records that declare one by all_classes_test.cpp).
using RecordsWithCopyDataToObj = ::testing::Types<CIMTextMessage, CMsgSynTimeSpan>;

using StringContainers = TypesOf<zevororeza::classes::StringContainers>;
using ListCollections = TypesOf<zevororeza::classes::Lists>;
using VectorCollections = TypesOf<zevororeza::classes::Vectors>;

//! every record of every family
using AllRecords =
    Concat<ContactRecords, UserDatabaseRecords, SubAccountRecords, ChatRecords, SystemMessageRecords,
           MessageHistoryRecords, ServerTransferRecords, DownloadRecords, TradeRecords, PromotionRecords>::type;

//! every counted class: the records, the string containers, the list and vector collections
using AllCounted = Concat<AllRecords, StringContainers, ListCollections, VectorCollections>::type;

}  // namespace ztest
