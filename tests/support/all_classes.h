// The one table of every counted class of the library: records by family,
// string containers, list and vector collections. Suites that must cover
// every class take their types from here; tests/check_classes.sh (a ctest
// test) fails when a class of the public headers is missing from it.
#pragma once

#include <gtest/gtest.h>

#include <zevororeza/zevororeza.h>

namespace ztest {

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
// family's test (tests/records/); tests/check_classes.sh checks these lists
// against the classes the public headers declare, and the record suite's
// instantiation fails to compile for a record without a field table.
using ContactRecords = ::testing::Types<CGroupData, CContactData, LocalAddContact, CFullUid, CRecentUser>;
using UserDatabaseRecords =
    ::testing::Types<CProcUserDBData, DBUserBaseInfo, DBUserExtrInfo, CDBContactInfoDetail, CEDBContactInfo>;
using SubAccountRecords = ::testing::Types<IMSubUser, IMSubGroup, IMRecentTraderUser>;
using ChatRecords = ::testing::Types<CIMTextMessage, CMsgSynTimeSpan>;
using SystemMessageRecords = ::testing::Types<CSystemMessage, CSystemMessageEx, CLocalSystemMessage,
                                              CTribeNotifyMessage, CSubscriptionMessage, CMsgBoxInfo>;
using MessageHistoryRecords = ::testing::Types<DB_MSG, CMessagesInfo, COnlineMsgs, CDBQuovMemoRcdInfo, CFeed>;
using ServerTransferRecords =
    ::testing::Types<CP2SPutFileParam, CP2SGetFileParam, CP2SPutFileResultParam, CP2SGetFileResultParam,
                     CP2SPutFileProcessParam, CP2SGetFileProcessParam, CP2SCancelParam, CP2SCancelResultParam>;
using DownloadRecords =
    ::testing::Types<CHttpDownloadReq, CHttpDownloadRsp, FileSecurityCheckParam, IMTradeImageDownloadResult,
                     AlbumHandleParam, FlashHandleParam, CHelpCenterParam>;
using TradeRecords = ::testing::Types<TradeOrder, TradeItem, CGoodInfo, TradeOrderList, TradeItemList>;
using PromotionRecords = ::testing::Types<Advertisement, PaString>;

// Records by feature, apart from the family lists, so a new record of a family
// does not need the feature: the records with CopyDataToObj (checked against
// the headers by tests/check_classes.sh).
using RecordsWithCopyDataToObj = ::testing::Types<CIMTextMessage, CMsgSynTimeSpan>;

using StringContainers = ::testing::Types<BinStringList, BinStringSet, BinStringMap, BinMapProperties>;

using ListCollections = ::testing::Types<CGroupDataList, CFullUidList, CRecentUserList, CContactDataList,
                                         CProcUserDBDataList, CIMTextMessageList, CFeedList, CDBContactInfoDetailList,
                                         CDBQuovMemoRcdInfoList, CEDBContactInfoList, COnlineMsgsList>;

using VectorCollections =
    ::testing::Types<CMessagesInfoVector, CSystemMessageVector, CIMTextMessageVector, IMSubUserVector, IMSubGroupVector,
                     LocalAddContactVector, PaStringVector, CSubscriptionMessageVector, DBUserBaseInfoVector,
                     DBUserExtrInfoVector, AdvertisementVector, IMRecentTraderUserVector, CDBQuovMemoRcdInfoVector,
                     FileSecurityCheckParamVector, CMsgSynTimeSpanVector, DB_MSGVector>;

//! every record of every family
using AllRecords =
    Concat<ContactRecords, UserDatabaseRecords, SubAccountRecords, ChatRecords, SystemMessageRecords,
           MessageHistoryRecords, ServerTransferRecords, DownloadRecords, TradeRecords, PromotionRecords>::type;

//! every counted class: the records, the string containers, the list and vector collections
using AllCounted = Concat<AllRecords, StringContainers, ListCollections, VectorCollections>::type;

}  // namespace ztest
