// Stored messages, message information, online messages, memo records and
// feed entries, with their handles and collections.
#pragma once

#include <cstdint>

#include <zevororeza/core/handle.h>
#include <zevororeza/core/list_collection.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

class ZEVOROREZA_EXPORT DB_MSG : public CZL_ParamImpl {
public:
    DB_MSG(const DB_MSG&) = default;
    DB_MSG& operator=(const DB_MSG&) = default;
    ~DB_MSG() override;
    static DB_MSG* CreateInstance();

    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    std::int64_t m_ll1 = 0;
    zevororeza::WString m_str4;
    zevororeza::WString m_str5;
    zevororeza::WString m_str6;
    zevororeza::WString m_str7;
    zevororeza::WString m_str8;
    zevororeza::WString m_str9;
    std::uint8_t m_by1 = 0;
    std::int64_t m_ll2 = 0;
    zevororeza::WString m_str10;

protected:
    DB_MSG() = default;
};

class ZEVOROREZA_EXPORT CMessagesInfo : public CZL_ParamImpl {
public:
    CMessagesInfo(const CMessagesInfo&) = default;
    CMessagesInfo& operator=(const CMessagesInfo&) = default;
    ~CMessagesInfo() override;
    static CMessagesInfo* CreateInstance();

    zevororeza::WString m_str1;
    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
    std::int64_t m_ll1 = 0;
    std::int32_t m_n3 = 0;
    std::int32_t m_n4 = 0;
    std::int32_t m_n5 = 0;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    zevororeza::WString m_str4;

protected:
    CMessagesInfo() = default;
};

class ZEVOROREZA_EXPORT COnlineMsgs : public CZL_ParamImpl {
public:
    COnlineMsgs(const COnlineMsgs&) = default;
    COnlineMsgs& operator=(const COnlineMsgs&) = default;
    ~COnlineMsgs() override;
    static COnlineMsgs* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::uint8_t m_by1 = 0;
    std::int64_t m_ll1 = 0;  // no default of its own; zeroed
    zevororeza::WString m_str3;

protected:
    COnlineMsgs() = default;
};

class ZEVOROREZA_EXPORT CDBQuovMemoRcdInfo : public CZL_ParamImpl {
public:
    CDBQuovMemoRcdInfo(const CDBQuovMemoRcdInfo&) = default;
    CDBQuovMemoRcdInfo& operator=(const CDBQuovMemoRcdInfo&) = default;
    ~CDBQuovMemoRcdInfo() override;
    static CDBQuovMemoRcdInfo* CreateInstance();

    std::int32_t m_n1 = 0;  // no default of its own; zeroed
    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    zevororeza::WString m_str4;
    std::int64_t m_ll1 = 0;
    std::uint8_t m_by1 = 0;
    std::int32_t m_n2 = 2;
    std::int32_t m_n3 = 0;
    std::int32_t m_n4 = 0;
    std::uint8_t m_by2 = 0;
    std::uint8_t m_by3 = 1;
    std::int64_t m_ll2 = 0;

protected:
    CDBQuovMemoRcdInfo() = default;
};

class ZEVOROREZA_EXPORT CFeed : public CZL_ParamImpl {
public:
    CFeed() = default;
    CFeed(const CFeed&) = default;
    CFeed& operator=(const CFeed&) = default;
    ~CFeed() override;
    static CFeed* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    zevororeza::WString m_str4;
    zevororeza::WString m_str5;
    zevororeza::WString m_str6;
    zevororeza::WString m_str7;
    zevororeza::WString m_str8;
    zevororeza::WString m_str9;
    zevororeza::WString m_str10;
};

// -- handles and collections --------------------------------------------------

using DB_MSGPtr = zevororeza::Ptr<DB_MSG>;
using CMessagesInfoPtr = zevororeza::Ptr<CMessagesInfo>;
using COnlineMsgsPtr = zevororeza::Ptr<COnlineMsgs>;
using CDBQuovMemoRcdInfoPtr = zevororeza::Ptr<CDBQuovMemoRcdInfo>;
using CFeedPtr = zevororeza::Ptr<CFeed>;

using COnlineMsgsList = zevororeza::ListCollection<COnlineMsgs>;
using CDBQuovMemoRcdInfoList = zevororeza::ListCollection<CDBQuovMemoRcdInfo>;
using CFeedList = zevororeza::ListCollection<CFeed>;
using DB_MSGVector = zevororeza::VectorCollection<DB_MSG>;
using CMessagesInfoVector = zevororeza::VectorCollection<CMessagesInfo>;
using CDBQuovMemoRcdInfoVector = zevororeza::VectorCollection<CDBQuovMemoRcdInfo>;

using COnlineMsgsListPtr = zevororeza::Ptr<COnlineMsgsList>;
using CDBQuovMemoRcdInfoListPtr = zevororeza::Ptr<CDBQuovMemoRcdInfoList>;
using CFeedListPtr = zevororeza::Ptr<CFeedList>;
using DB_MSGVectorPtr = zevororeza::Ptr<DB_MSGVector>;
using CMessagesInfoVectorPtr = zevororeza::Ptr<CMessagesInfoVector>;
using CDBQuovMemoRcdInfoVectorPtr = zevororeza::Ptr<CDBQuovMemoRcdInfoVector>;

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<DB_MSG>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CMessagesInfo>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<COnlineMsgs>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CDBQuovMemoRcdInfo>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CFeed>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::ListCollection<COnlineMsgs>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::ListCollection<CDBQuovMemoRcdInfo>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::ListCollection<CFeed>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<DB_MSG>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<CMessagesInfo>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<CDBQuovMemoRcdInfo>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<COnlineMsgsList>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CDBQuovMemoRcdInfoList>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CFeedList>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<DB_MSGVector>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CMessagesInfoVector>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CDBQuovMemoRcdInfoVector>);
