// Chat text messages and message synchronisation spans, with their handles
// and collections.
//
//   CIMTextMessagePtr msg;                // new record, count 1
//   CIMTextMessagePtr mine;               // another, count 1
//   msg->m_str1 = ZTEXT("hello");
//   msg->CopyDataToObj(mine);             // mine now reads "hello"; both counts still 1
//   CIMTextMessageVectorPtr batch;        // new, empty vector, count 1
//   batch->push_back(msg);                // msg's count 2
//
// CopyDataToObj copies fields into a record that already exists, leaving every
// handle and collection that points to it in place and no count touched.
//! \file
//! \brief Chat text messages and message synchronisation spans.
//!
//! Every record here is counted (CZL_ParamImpl): made by its CreateInstance
//! at count 0, or by default-constructing its handle (count 1), and
//! destroyed inside the library by the Release that drops its last
//! reference. A handle, a collection element and a field holding a handle
//! or an interface reference each own one reference.
#pragma once

#include <cstdint>

#include <zevororeza/core/handle.h>
#include <zevororeza/core/list_collection.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

//! \brief One chat text message.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CIMTextMessagePtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CIMTextMessage : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CIMTextMessage(const CIMTextMessage&) = default;
    CIMTextMessage& operator=(const CIMTextMessage&) = default;
    ~CIMTextMessage() override;
    static CIMTextMessage* CreateInstance();
    //! @}

    //! assigns every field but m_str9 to *target, in layout order; the
    //! target keeps its m_str9. A null target, or this record, changes
    //! nothing. No count is read or written. On failure the fields written
    //! so far hold the new values, the others the old ones.
    void CopyDataToObj(CIMTextMessage* target) const;

    zevororeza::WString m_str1;  //!< wide string, default empty
    std::uint16_t m_w1 = 0;  //!< 16-bit unsigned, default 0
    zevororeza::WString m_str2;  //!< wide string, default empty
    std::int64_t m_ll1 = 0;  //!< 64-bit signed, default 0
    zevororeza::WString m_str3;  //!< wide string, default empty
    zevororeza::WString m_str4;  //!< wide string, default empty
    zevororeza::WString m_str5;  //!< wide string, default empty
    std::int64_t m_ll2 = 0;  //!< 64-bit signed, default 0
    zevororeza::WString m_str6;  //!< wide string, default empty
    zevororeza::WString m_str7;  //!< wide string, default empty
    std::uint8_t m_by1 = 0;  //!< 8-bit unsigned, default 0
    std::uint8_t m_by2 = 0;  //!< 8-bit unsigned, default 0
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str8;  //!< wide string, default empty
    zevororeza::WString m_str9;  //!< wide string, default empty (not copied by CopyDataToObj)
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n3 = 0;  //!< 32-bit signed, default 0
    std::uint8_t m_by3 = 0;  //!< 8-bit unsigned, default 0
    std::uint8_t m_by4 = 1;  //!< 8-bit unsigned, default 1
    std::uint8_t m_by5 = 1;  //!< 8-bit unsigned, default 1
    std::uint8_t m_by6 = 1;  //!< 8-bit unsigned, default 1
    std::uint8_t m_by7 = 0;  //!< 8-bit unsigned, default 0
    std::int32_t m_n4 = 0;  //!< 32-bit signed, default 0

protected:
    //! protected: made only through CreateInstance or a handle
    CIMTextMessage() = default;
};

//! \brief A time span of message synchronisation.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CMsgSynTimeSpanPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CMsgSynTimeSpan : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CMsgSynTimeSpan(const CMsgSynTimeSpan&) = default;
    CMsgSynTimeSpan& operator=(const CMsgSynTimeSpan&) = default;
    ~CMsgSynTimeSpan() override;
    static CMsgSynTimeSpan* CreateInstance();
    //! @}

    //! assigns every field to *target, in layout order. A null target, or
    //! this record, changes nothing. No count is read or written. On failure
    //! the fields written so far hold the new values, the others the old ones.
    void CopyDataToObj(CMsgSynTimeSpan* target) const;

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n3 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n4 = 0;  //!< 32-bit signed, default 0

protected:
    //! protected: made only through CreateInstance or a handle
    CMsgSynTimeSpan() = default;
};

// -- handles and collections --------------------------------------------------

//! @{
//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
using CIMTextMessagePtr = zevororeza::Ptr<CIMTextMessage>;
using CMsgSynTimeSpanPtr = zevororeza::Ptr<CMsgSynTimeSpan>;
//! @}

//! @{
//! collections of this family: counted lists and vectors of handles (zevororeza::ListCollection, zevororeza::VectorCollection)
using CIMTextMessageList = zevororeza::ListCollection<CIMTextMessage>;
using CIMTextMessageVector = zevororeza::VectorCollection<CIMTextMessage>;
using CMsgSynTimeSpanVector = zevororeza::VectorCollection<CMsgSynTimeSpan>;
//! @}

//! @{
//! handles of the collections: each owns one reference on its collection (zevororeza::Ptr)
using CIMTextMessageListPtr = zevororeza::Ptr<CIMTextMessageList>;
using CIMTextMessageVectorPtr = zevororeza::Ptr<CIMTextMessageVector>;
using CMsgSynTimeSpanVectorPtr = zevororeza::Ptr<CMsgSynTimeSpanVector>;
//! @}

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CIMTextMessage>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CMsgSynTimeSpan>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::ListCollection<CIMTextMessage>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<CIMTextMessage>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<CMsgSynTimeSpan>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CIMTextMessageList>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CIMTextMessageVector>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CMsgSynTimeSpanVector>);
