//! \file
//! \brief System, local, tribe and subscription messages and message-box contents.
//!
//! \defgroup system_messages System and notification messages
//! \ingroup records
//!
//! CTribeNotifyMessage is the one record here with embedded vectors; its
//! defaulted copy and assignment copy them element by element, so two records
//! never share an element; std::vector's own assignment already leaves a
//! record assigned to itself unchanged.
//!
//! The default constructors of CSystemMessage, CSystemMessageEx,
//! CLocalSystemMessage, CTribeNotifyMessage and CMsgBoxInfo are protected:
//! those records are made only through CreateInstance or a handle. Some numbers
//! have no default of their own and are zeroed like the others: m_n1 of
//! CSystemMessageEx.
#pragma once

#include <cstdint>
#include <vector>
#include <tuple>

#include <zevororeza/core/class_list.h>
#include <zevororeza/core/handle.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/record_fields.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

ZEVOROREZA_BEGIN_DECLARATIONS

//! \addtogroup system_messages
//! @{

//! \brief A system message.
class ZEVOROREZA_EXPORT CSystemMessage : public CZL_ParamImpl {
public:
    //! every field copied; the copy starts at count 0
    CSystemMessage(const CSystemMessage&) = default;
    //! every field copied; the target keeps its count
    CSystemMessage& operator=(const CSystemMessage&) = default;
    //! run by the last Release, inside the library
    ~CSystemMessage() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CSystemMessage* CreateInstance();

    std::uint8_t m_by1 = 2;  //!< default 2, not 0
    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    std::int32_t m_n1 = 2000;  //!< default 2000, not 0
    std::int32_t m_n2 = 0;
    zevororeza::WString m_str4;
    std::int32_t m_n3 = 130;  //!< default 130, not 0
    std::int32_t m_n4 = 250;  //!< default 250, not 0
    zevororeza::WString m_str5;

protected:
    //! protected: made only through CreateInstance or a handle
    CSystemMessage() = default;
};

//! the fields of CSystemMessage, in layout order
template <>
struct zevororeza::RecordFields<CSystemMessage> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CSystemMessage;
        return std::make_tuple(field("m_by1", &R::m_by1), field("m_str1", &R::m_str1), field("m_str2", &R::m_str2),
                               field("m_str3", &R::m_str3), field("m_n1", &R::m_n1), field("m_n2", &R::m_n2),
                               field("m_str4", &R::m_str4), field("m_n3", &R::m_n3), field("m_n4", &R::m_n4),
                               field("m_str5", &R::m_str5));
    }
};

//! \brief An extended system message.
class ZEVOROREZA_EXPORT CSystemMessageEx : public CZL_ParamImpl {
public:
    //! every field copied; the copy starts at count 0
    CSystemMessageEx(const CSystemMessageEx&) = default;
    //! every field copied; the target keeps its count
    CSystemMessageEx& operator=(const CSystemMessageEx&) = default;
    //! run by the last Release, inside the library
    ~CSystemMessageEx() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CSystemMessageEx* CreateInstance();

    std::int32_t m_n1 = 0;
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
    std::int32_t m_n4 = 20000;  //!< default 20000, not 0

protected:
    //! protected: made only through CreateInstance or a handle
    CSystemMessageEx() = default;
};

//! the fields of CSystemMessageEx, in layout order
template <>
struct zevororeza::RecordFields<CSystemMessageEx> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CSystemMessageEx;
        return std::make_tuple(field("m_n1", &R::m_n1), field("m_str1", &R::m_str1), field("m_str2", &R::m_str2),
                               field("m_str3", &R::m_str3), field("m_str4", &R::m_str4), field("m_str5", &R::m_str5),
                               field("m_str6", &R::m_str6), field("m_str7", &R::m_str7), field("m_str8", &R::m_str8),
                               field("m_str9", &R::m_str9), field("m_str10", &R::m_str10), field("m_n2", &R::m_n2),
                               field("m_n3", &R::m_n3), field("m_n4", &R::m_n4));
    }
};

//! \brief A local system message.
class ZEVOROREZA_EXPORT CLocalSystemMessage : public CZL_ParamImpl {
public:
    //! every field copied; the copy starts at count 0
    CLocalSystemMessage(const CLocalSystemMessage&) = default;
    //! every field copied; the target keeps its count
    CLocalSystemMessage& operator=(const CLocalSystemMessage&) = default;
    //! run by the last Release, inside the library
    ~CLocalSystemMessage() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CLocalSystemMessage* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
    std::int32_t m_n3 = 20000;  //!< default 20000, not 0

protected:
    //! protected: made only through CreateInstance or a handle
    CLocalSystemMessage() = default;
};

//! the fields of CLocalSystemMessage, in layout order
template <>
struct zevororeza::RecordFields<CLocalSystemMessage> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CLocalSystemMessage;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_str3", &R::m_str3),
                               field("m_n1", &R::m_n1), field("m_n2", &R::m_n2), field("m_n3", &R::m_n3));
    }
};

//! \brief A tribe notification, with lists of values.
class ZEVOROREZA_EXPORT CTribeNotifyMessage : public CZL_ParamImpl {
public:
    //! every field copied; the copy starts at count 0
    CTribeNotifyMessage(const CTribeNotifyMessage&) = default;
    //! every field copied; the target keeps its count
    CTribeNotifyMessage& operator=(const CTribeNotifyMessage&) = default;
    //! run by the last Release, inside the library
    ~CTribeNotifyMessage() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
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
    std::int32_t m_n4 = 10000;  //!< default 10000, not 0
    zevororeza::WString m_str6;
    zevororeza::WString m_str7;

protected:
    //! protected: made only through CreateInstance or a handle
    CTribeNotifyMessage() = default;
};

//! the fields of CTribeNotifyMessage, in layout order
template <>
struct zevororeza::RecordFields<CTribeNotifyMessage> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CTribeNotifyMessage;
        return std::make_tuple(field("m_n1", &R::m_n1), field("m_str1", &R::m_str1), field("m_str2", &R::m_str2),
                               field("m_str3", &R::m_str3), field("m_str4", &R::m_str4), field("m_str5", &R::m_str5),
                               field("m_vec1", &R::m_vec1), field("m_vec2", &R::m_vec2), field("m_n2", &R::m_n2),
                               field("m_n3", &R::m_n3), field("m_n4", &R::m_n4), field("m_str6", &R::m_str6),
                               field("m_str7", &R::m_str7));
    }
};

//! \brief A subscription message.
class ZEVOROREZA_EXPORT CSubscriptionMessage : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    CSubscriptionMessage() = default;
    //! every field copied; the copy starts at count 0
    CSubscriptionMessage(const CSubscriptionMessage&) = default;
    //! every field copied; the target keeps its count
    CSubscriptionMessage& operator=(const CSubscriptionMessage&) = default;
    //! run by the last Release, inside the library
    ~CSubscriptionMessage() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CSubscriptionMessage* CreateInstance();

    zevororeza::WString m_str1;
    std::int64_t m_ll1 = 0;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    std::int32_t m_n1 = 0;
    zevororeza::WString m_str4;
    zevororeza::WString m_str5;
};

//! the fields of CSubscriptionMessage, in layout order
template <>
struct zevororeza::RecordFields<CSubscriptionMessage> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CSubscriptionMessage;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_ll1", &R::m_ll1), field("m_str2", &R::m_str2),
                               field("m_str3", &R::m_str3), field("m_n1", &R::m_n1), field("m_str4", &R::m_str4),
                               field("m_str5", &R::m_str5));
    }
};

//! \brief The content of a message box.
class ZEVOROREZA_EXPORT CMsgBoxInfo : public CZL_ParamImpl {
public:
    //! every field copied; the copy starts at count 0
    CMsgBoxInfo(const CMsgBoxInfo&) = default;
    //! every field copied; the target keeps its count
    CMsgBoxInfo& operator=(const CMsgBoxInfo&) = default;
    //! run by the last Release, inside the library
    ~CMsgBoxInfo() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CMsgBoxInfo* CreateInstance();

    std::int32_t m_n1 = -1;  //!< default -1: all bits set
    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::int32_t m_n2 = 0;
    std::int32_t m_n3 = 0;

protected:
    //! protected: made only through CreateInstance or a handle
    CMsgBoxInfo() = default;
};

//! the fields of CMsgBoxInfo, in layout order
template <>
struct zevororeza::RecordFields<CMsgBoxInfo> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CMsgBoxInfo;
        return std::make_tuple(field("m_n1", &R::m_n1), field("m_str1", &R::m_str1), field("m_str2", &R::m_str2),
                               field("m_n2", &R::m_n2), field("m_n3", &R::m_n3));
    }
};

//! @}

// -- handles and collections --------------------------------------------------

//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
//! @{
using CSystemMessagePtr = zevororeza::Ptr<CSystemMessage>;
using CSystemMessageExPtr = zevororeza::Ptr<CSystemMessageEx>;
using CLocalSystemMessagePtr = zevororeza::Ptr<CLocalSystemMessage>;
using CTribeNotifyMessagePtr = zevororeza::Ptr<CTribeNotifyMessage>;
using CSubscriptionMessagePtr = zevororeza::Ptr<CSubscriptionMessage>;
using CMsgBoxInfoPtr = zevororeza::Ptr<CMsgBoxInfo>;
//! @}

//! collections of this family: counted lists and vectors of handles (zevororeza::ListCollection, zevororeza::VectorCollection)
//! @{
using CSystemMessageVector = zevororeza::VectorCollection<CSystemMessage>;
using CSubscriptionMessageVector = zevororeza::VectorCollection<CSubscriptionMessage>;
//! @}

//! handles of the collections: each owns one reference on its collection (zevororeza::Ptr)
//! @{
using CSystemMessageVectorPtr = zevororeza::Ptr<CSystemMessageVector>;
using CSubscriptionMessageVectorPtr = zevororeza::Ptr<CSubscriptionMessageVector>;
//! @}

// -- the class list ----------------------------------------------------------

//! the classes of this family, each named once: its records, and the elements
//! of its list and vector collections (core/class_list.h)
//! @{
// clang-format off
#define ZEVOROREZA_SYSTEM_MESSAGES_RECORDS(X) \
    X(CSystemMessage) X(CSystemMessageEx) X(CLocalSystemMessage) X(CTribeNotifyMessage) X(CSubscriptionMessage) \
    X(CMsgBoxInfo)
#define ZEVOROREZA_SYSTEM_MESSAGES_LISTS(X)
#define ZEVOROREZA_SYSTEM_MESSAGES_VECTORS(X) X(CSystemMessage) X(CSubscriptionMessage)
// clang-format on
//! @}

ZEVOROREZA_SYSTEM_MESSAGES_RECORDS(ZEVOROREZA_EXTERN_HANDLE)
ZEVOROREZA_SYSTEM_MESSAGES_LISTS(ZEVOROREZA_EXTERN_LIST)
ZEVOROREZA_SYSTEM_MESSAGES_VECTORS(ZEVOROREZA_EXTERN_VECTOR)

ZEVOROREZA_END_DECLARATIONS
