// System, local, tribe and subscription messages and message-box contents,
// with their handles and collections.
//
// CTribeNotifyMessage is the one record here with embedded vectors; its
// defaulted copy and assignment copy them element by element, so two records
// never share an element; std::vector's own assignment already leaves a
// record assigned to itself unchanged.
//! \file
//! \brief System, local, tribe and subscription messages and message-box contents.
//!
//! Every record here is counted (CZL_ParamImpl): made by its CreateInstance
//! at count 0, or by default-constructing its handle (count 1), and
//! destroyed inside the library by the Release that drops its last
//! reference. A handle, a collection element and a field holding a handle
//! or an interface reference each own one reference.
#pragma once

#include <cstdint>
#include <vector>

#include <zevororeza/core/handle.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

//! \brief A system message.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CSystemMessagePtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CSystemMessage : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CSystemMessage(const CSystemMessage&) = default;
    CSystemMessage& operator=(const CSystemMessage&) = default;
    ~CSystemMessage() override;
    static CSystemMessage* CreateInstance();
    //! @}

    std::uint8_t m_by1 = 2;  //!< 8-bit unsigned, default 2
    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    zevororeza::WString m_str3;  //!< wide string, default empty
    std::int32_t m_n1 = 2000;  //!< 32-bit signed, default 2000
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str4;  //!< wide string, default empty
    std::int32_t m_n3 = 130;  //!< 32-bit signed, default 130
    std::int32_t m_n4 = 250;  //!< 32-bit signed, default 250
    zevororeza::WString m_str5;  //!< wide string, default empty

protected:
    //! protected: made only through CreateInstance or a handle
    CSystemMessage() = default;
};

//! \brief An extended system message.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CSystemMessageExPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CSystemMessageEx : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CSystemMessageEx(const CSystemMessageEx&) = default;
    CSystemMessageEx& operator=(const CSystemMessageEx&) = default;
    ~CSystemMessageEx() override;
    static CSystemMessageEx* CreateInstance();
    //! @}

    // no default of its own; zeroed
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    zevororeza::WString m_str3;  //!< wide string, default empty
    zevororeza::WString m_str4;  //!< wide string, default empty
    zevororeza::WString m_str5;  //!< wide string, default empty
    zevororeza::WString m_str6;  //!< wide string, default empty
    zevororeza::WString m_str7;  //!< wide string, default empty
    zevororeza::WString m_str8;  //!< wide string, default empty
    zevororeza::WString m_str9;  //!< wide string, default empty
    zevororeza::WString m_str10;  //!< wide string, default empty
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n3 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n4 = 20000;  //!< 32-bit signed, default 20000

protected:
    //! protected: made only through CreateInstance or a handle
    CSystemMessageEx() = default;
};

//! \brief A local system message.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CLocalSystemMessagePtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CLocalSystemMessage : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CLocalSystemMessage(const CLocalSystemMessage&) = default;
    CLocalSystemMessage& operator=(const CLocalSystemMessage&) = default;
    ~CLocalSystemMessage() override;
    static CLocalSystemMessage* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    zevororeza::WString m_str3;  //!< wide string, default empty
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n3 = 20000;  //!< 32-bit signed, default 20000

protected:
    //! protected: made only through CreateInstance or a handle
    CLocalSystemMessage() = default;
};

//! \brief A tribe notification, with lists of values.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CTribeNotifyMessagePtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CTribeNotifyMessage : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CTribeNotifyMessage(const CTribeNotifyMessage&) = default;
    CTribeNotifyMessage& operator=(const CTribeNotifyMessage&) = default;
    ~CTribeNotifyMessage() override;
    static CTribeNotifyMessage* CreateInstance();
    //! @}

    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    zevororeza::WString m_str3;  //!< wide string, default empty
    zevororeza::WString m_str4;  //!< wide string, default empty
    zevororeza::WString m_str5;  //!< wide string, default empty
    std::vector<zevororeza::WString> m_vec1;  //!< embedded array of wide strings, default empty
    std::vector<std::int32_t> m_vec2;  //!< embedded array of 32-bit signed integers, default empty
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n3 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n4 = 10000;  //!< 32-bit signed, default 10000
    zevororeza::WString m_str6;  //!< wide string, default empty
    zevororeza::WString m_str7;  //!< wide string, default empty

protected:
    //! protected: made only through CreateInstance or a handle
    CTribeNotifyMessage() = default;
};

//! \brief A subscription message.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CSubscriptionMessagePtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CSubscriptionMessage : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CSubscriptionMessage() = default;
    CSubscriptionMessage(const CSubscriptionMessage&) = default;
    CSubscriptionMessage& operator=(const CSubscriptionMessage&) = default;
    ~CSubscriptionMessage() override;
    static CSubscriptionMessage* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    std::int64_t m_ll1 = 0;  //!< 64-bit signed, default 0
    zevororeza::WString m_str2;  //!< wide string, default empty
    zevororeza::WString m_str3;  //!< wide string, default empty
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str4;  //!< wide string, default empty
    zevororeza::WString m_str5;  //!< wide string, default empty
};

//! \brief The content of a message box.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CMsgBoxInfoPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CMsgBoxInfo : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CMsgBoxInfo(const CMsgBoxInfo&) = default;
    CMsgBoxInfo& operator=(const CMsgBoxInfo&) = default;
    ~CMsgBoxInfo() override;
    static CMsgBoxInfo* CreateInstance();
    //! @}

    std::int32_t m_n1 = -1;  //!< 32-bit signed, default -1 (all 32 bits set)
    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n3 = 0;  //!< 32-bit signed, default 0

protected:
    //! protected: made only through CreateInstance or a handle
    CMsgBoxInfo() = default;
};

// -- handles and collections --------------------------------------------------

//! @{
//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
using CSystemMessagePtr = zevororeza::Ptr<CSystemMessage>;
using CSystemMessageExPtr = zevororeza::Ptr<CSystemMessageEx>;
using CLocalSystemMessagePtr = zevororeza::Ptr<CLocalSystemMessage>;
using CTribeNotifyMessagePtr = zevororeza::Ptr<CTribeNotifyMessage>;
using CSubscriptionMessagePtr = zevororeza::Ptr<CSubscriptionMessage>;
using CMsgBoxInfoPtr = zevororeza::Ptr<CMsgBoxInfo>;
//! @}

//! @{
//! collections of this family: counted lists and vectors of handles (zevororeza::ListCollection, zevororeza::VectorCollection)
using CSystemMessageVector = zevororeza::VectorCollection<CSystemMessage>;
using CSubscriptionMessageVector = zevororeza::VectorCollection<CSubscriptionMessage>;
//! @}

//! @{
//! handles of the collections: each owns one reference on its collection (zevororeza::Ptr)
using CSystemMessageVectorPtr = zevororeza::Ptr<CSystemMessageVector>;
using CSubscriptionMessageVectorPtr = zevororeza::Ptr<CSubscriptionMessageVector>;
//! @}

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
