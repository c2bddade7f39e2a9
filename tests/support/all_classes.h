// The one table of every counted class of the library (79: 52 records and 27
// collections). Suites that must cover every class take their types from here,
// so a class added to the library and to this table cannot be forgotten.
#pragma once

#include <gtest/gtest.h>

#include <zevororeza/zevororeza.h>

namespace ztest {

using AllRecords = ::testing::Types<
    // groups, contacts and recent users
    CGroupData, CContactData, LocalAddContact, CFullUid, CRecentUser,
    // user and contact databases
    CProcUserDBData, DBUserBaseInfo, DBUserExtrInfo, CDBContactInfoDetail, CEDBContactInfo,
    // sub-accounts and recent traders
    IMSubUser, IMSubGroup, IMRecentTraderUser,
    // chat messages
    CIMTextMessage, CMsgSynTimeSpan,
    // system and notification messages
    CSystemMessage, CSystemMessageEx, CLocalSystemMessage, CTribeNotifyMessage, CSubscriptionMessage, CMsgBoxInfo,
    // stored messages and history
    DB_MSG, CMessagesInfo, COnlineMsgs, CDBQuovMemoRcdInfo, CFeed,
    // server file transfers
    CP2SPutFileParam, CP2SGetFileParam, CP2SPutFileResultParam, CP2SGetFileResultParam, CP2SPutFileProcessParam,
    CP2SGetFileProcessParam, CP2SCancelParam, CP2SCancelResultParam,
    // downloads, file checks and media handles
    CHttpDownloadReq, CHttpDownloadRsp, FileSecurityCheckParam, IMTradeImageDownloadResult, AlbumHandleParam,
    FlashHandleParam, CHelpCenterParam,
    // trade
    TradeOrder, TradeItem, TradeOrderList, TradeItemList, CGoodInfo,
    // promotion and text
    Advertisement, PaString>;

using StringContainers = ::testing::Types<BinStringList, BinStringSet, BinStringMap, BinMapProperties>;

using ListCollections = ::testing::Types<CGroupDataList, CFullUidList, CRecentUserList, CContactDataList,
                                         CProcUserDBDataList, CIMTextMessageList, CFeedList,
                                         CDBContactInfoDetailList, CDBQuovMemoRcdInfoList, CEDBContactInfoList,
                                         COnlineMsgsList>;

using VectorCollections = ::testing::Types<
    CMessagesInfoVector, CSystemMessageVector, CIMTextMessageVector, IMSubUserVector, IMSubGroupVector,
    LocalAddContactVector, PaStringVector, CSubscriptionMessageVector, DBUserBaseInfoVector, DBUserExtrInfoVector,
    AdvertisementVector, IMRecentTraderUserVector, CDBQuovMemoRcdInfoVector, FileSecurityCheckParamVector,
    CMsgSynTimeSpanVector, DB_MSGVector>;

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

//! all 79: 48 records, 4 string containers, 11 list and 16 vector collections
using AllCounted = Concat<AllRecords, StringContainers, ListCollections, VectorCollections>::type;

}  // namespace ztest
