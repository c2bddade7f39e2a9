// System, local, tribe and subscription messages and message-box contents,
// with their handles and collections.
//
// CTribeNotifyMessage is the one record here with embedded vectors; its
// defaulted copy and assignment copy them element by element, so two records
// never share an element; std::vector's own assignment already leaves a
// record assigned to itself unchanged.
#pragma once

#include <cstdint>
#include <vector>

#include <zevororeza/core/handle.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

class ZEVOROREZA_EXPORT CSystemMessage : public CZL_ParamImpl {
public:
    CSystemMessage(const CSystemMessage&) = default;
    CSystemMessage& operator=(const CSystemMessage&) = default;
    ~CSystemMessage() override;
    static CSystemMessage* CreateInstance();

    std::uint8_t m_by1 = 2;
    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    std::int32_t m_n1 = 2000;
    std::int32_t m_n2 = 0;
    zevororeza::WString m_str4;
    std::int32_t m_n3 = 130;
    std::int32_t m_n4 = 250;
    zevororeza::WString m_str5;

protected:
    CSystemMessage() = default;
};

class ZEVOROREZA_EXPORT CSystemMessageEx : public CZL_ParamImpl {
public:
    CSystemMessageEx(const CSystemMessageEx&) = default;
    CSystemMessageEx& operator=(const CSystemMessageEx&) = default;
    ~CSystemMessageEx() override;
    static CSystemMessageEx* CreateInstance();

    std::int32_t m_n1 = 0;  // no default of its own; zeroed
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
    std::int32_t m_n2 = 0;
    std::int32_t m_n3 = 0;
    std::int32_t m_n4 = 20000;

protected:
    CSystemMessageEx() = default;
};

class ZEVOROREZA_EXPORT CLocalSystemMessage : public CZL_ParamImpl {
public:
    CLocalSystemMessage(const CLocalSystemMessage&) = default;
    CLocalSystemMessage& operator=(const CLocalSystemMessage&) = default;
    ~CLocalSystemMessage() override;
    static CLocalSystemMessage* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
    std::int32_t m_n3 = 20000;

protected:
    CLocalSystemMessage() = default;
};

class ZEVOROREZA_EXPORT CTribeNotifyMessage : public CZL_ParamImpl {
public:
    CTribeNotifyMessage(const CTribeNotifyMessage&) = default;
    CTribeNotifyMessage& operator=(const CTribeNotifyMessage&) = default;
    ~CTribeNotifyMessage() override;
    static CTribeNotifyMessage* CreateInstance();

    std::int32_t m_n1 = 0;
    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    zevororeza::WString m_str4;
    zevororeza::WString m_str5;
    std::vector<zevororeza::WString> m_vec1;
    std::vector<std::int32_t> m_vec2;
    std::int32_t m_n2 = 0;
    std::int32_t m_n3 = 0;
    std::int32_t m_n4 = 10000;
    zevororeza::WString m_str6;
    zevororeza::WString m_str7;

protected:
    CTribeNotifyMessage() = default;
};

class ZEVOROREZA_EXPORT CSubscriptionMessage : public CZL_ParamImpl {
public:
    CSubscriptionMessage() = default;
    CSubscriptionMessage(const CSubscriptionMessage&) = default;
    CSubscriptionMessage& operator=(const CSubscriptionMessage&) = default;
    ~CSubscriptionMessage() override;
    static CSubscriptionMessage* CreateInstance();

    zevororeza::WString m_str1;
    std::int64_t m_ll1 = 0;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    std::int32_t m_n1 = 0;
    zevororeza::WString m_str4;
    zevororeza::WString m_str5;
};

class ZEVOROREZA_EXPORT CMsgBoxInfo : public CZL_ParamImpl {
public:
    CMsgBoxInfo(const CMsgBoxInfo&) = default;
    CMsgBoxInfo& operator=(const CMsgBoxInfo&) = default;
    ~CMsgBoxInfo() override;
    static CMsgBoxInfo* CreateInstance();

    std::int32_t m_n1 = -1;  // all 32 bits set
    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::int32_t m_n2 = 0;
    std::int32_t m_n3 = 0;

protected:
    CMsgBoxInfo() = default;
};

// -- handles and collections --------------------------------------------------

using CSystemMessagePtr = zevororeza::Ptr<CSystemMessage>;
using CSystemMessageExPtr = zevororeza::Ptr<CSystemMessageEx>;
using CLocalSystemMessagePtr = zevororeza::Ptr<CLocalSystemMessage>;
using CTribeNotifyMessagePtr = zevororeza::Ptr<CTribeNotifyMessage>;
using CSubscriptionMessagePtr = zevororeza::Ptr<CSubscriptionMessage>;
using CMsgBoxInfoPtr = zevororeza::Ptr<CMsgBoxInfo>;

using CSystemMessageVector = zevororeza::VectorCollection<CSystemMessage>;
using CSubscriptionMessageVector = zevororeza::VectorCollection<CSubscriptionMessage>;

using CSystemMessageVectorPtr = zevororeza::Ptr<CSystemMessageVector>;
using CSubscriptionMessageVectorPtr = zevororeza::Ptr<CSubscriptionMessageVector>;

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CSystemMessage>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CSystemMessageEx>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CLocalSystemMessage>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CTribeNotifyMessage>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CSubscriptionMessage>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CMsgBoxInfo>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<CSystemMessage>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<CSubscriptionMessage>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CSystemMessageVector>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CSubscriptionMessageVector>);
