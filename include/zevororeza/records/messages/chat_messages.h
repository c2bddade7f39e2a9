//! \file
//! \brief Chat text messages and message synchronisation spans.
//!
//! \defgroup chat_messages Chat text messages
//! \ingroup records
//!
//! \code
//! CIMTextMessagePtr msg;                // new record, count 1
//! CIMTextMessagePtr mine;               // another, count 1
//! msg->m_str1 = ZTEXT("hello");
//! msg->CopyDataToObj(mine);             // mine now reads "hello"; both counts still 1
//! CIMTextMessageVectorPtr batch;        // new, empty vector, count 1
//! batch->push_back(msg);                // msg's count 2
//! \endcode
//!
//! CopyDataToObj copies fields into a record that already exists, leaving every
//! handle and collection that points to it in place and no count touched.
//!
//! The default constructors of CIMTextMessage and CMsgSynTimeSpan are
//! protected: those records are made only through CreateInstance or a handle.
#pragma once

#include <cstdint>
#include <tuple>

#include <zevororeza/core/class_list.h>
#include <zevororeza/core/handle.h>
#include <zevororeza/core/list_collection.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/record_fields.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

ZEVOROREZA_BEGIN_DECLARATIONS

//! \addtogroup chat_messages
//! @{

//! \brief One chat text message.
class ZEVOROREZA_EXPORT CIMTextMessage : public CZL_ParamImpl {
public:
    //! every field copied; the copy starts at count 0
    CIMTextMessage(const CIMTextMessage&) = default;
    //! every field copied; the target keeps its count
    CIMTextMessage& operator=(const CIMTextMessage&) = default;
    //! run by the last Release, inside the library
    ~CIMTextMessage() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CIMTextMessage* CreateInstance();

    //! assigns every field but m_str9 to *target, in layout order; the
    //! target keeps its m_str9. A null target, or this record, changes
    //! nothing. No count is read or written. On failure the fields written
    //! so far hold the new values, the others the old ones.
    void CopyDataToObj(CIMTextMessage* target) const;

    zevororeza::WString m_str1;
    std::uint16_t m_w1 = 0;
    zevororeza::WString m_str2;
    std::int64_t m_ll1 = 0;
    zevororeza::WString m_str3;
    zevororeza::WString m_str4;
    zevororeza::WString m_str5;
    std::int64_t m_ll2 = 0;
    zevororeza::WString m_str6;
    zevororeza::WString m_str7;
    std::uint8_t m_by1 = 0;
    std::uint8_t m_by2 = 0;
    std::int32_t m_n1 = 0;
    zevororeza::WString m_str8;
    zevororeza::WString m_str9;  //!< not copied by CopyDataToObj
    std::int32_t m_n2 = 0;
    std::int32_t m_n3 = 0;
    std::uint8_t m_by3 = 0;
    std::uint8_t m_by4 = 1;  //!< default 1, not 0
    std::uint8_t m_by5 = 1;  //!< default 1, not 0
    std::uint8_t m_by6 = 1;  //!< default 1, not 0
    std::uint8_t m_by7 = 0;
    std::int32_t m_n4 = 0;

protected:
    //! protected: made only through CreateInstance or a handle
    CIMTextMessage() = default;
};

//! the fields of CIMTextMessage, in layout order
template <>
struct zevororeza::RecordFields<CIMTextMessage> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CIMTextMessage;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_w1", &R::m_w1), field("m_str2", &R::m_str2),
                               field("m_ll1", &R::m_ll1), field("m_str3", &R::m_str3), field("m_str4", &R::m_str4),
                               field("m_str5", &R::m_str5), field("m_ll2", &R::m_ll2), field("m_str6", &R::m_str6),
                               field("m_str7", &R::m_str7), field("m_by1", &R::m_by1), field("m_by2", &R::m_by2),
                               field("m_n1", &R::m_n1), field("m_str8", &R::m_str8), field("m_str9", &R::m_str9),
                               field("m_n2", &R::m_n2), field("m_n3", &R::m_n3), field("m_by3", &R::m_by3),
                               field("m_by4", &R::m_by4), field("m_by5", &R::m_by5), field("m_by6", &R::m_by6),
                               field("m_by7", &R::m_by7), field("m_n4", &R::m_n4));
    }
};

//! \brief A time span of message synchronisation.
class ZEVOROREZA_EXPORT CMsgSynTimeSpan : public CZL_ParamImpl {
public:
    //! every field copied; the copy starts at count 0
    CMsgSynTimeSpan(const CMsgSynTimeSpan&) = default;
    //! every field copied; the target keeps its count
    CMsgSynTimeSpan& operator=(const CMsgSynTimeSpan&) = default;
    //! run by the last Release, inside the library
    ~CMsgSynTimeSpan() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CMsgSynTimeSpan* CreateInstance();

    //! assigns every field to *target, in layout order. A null target, or
    //! this record, changes nothing. No count is read or written. On failure
    //! the fields written so far hold the new values, the others the old ones.
    void CopyDataToObj(CMsgSynTimeSpan* target) const;

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
    std::int32_t m_n3 = 0;
    std::int32_t m_n4 = 0;

protected:
    //! protected: made only through CreateInstance or a handle
    CMsgSynTimeSpan() = default;
};

//! the fields of CMsgSynTimeSpan, in layout order
template <>
struct zevororeza::RecordFields<CMsgSynTimeSpan> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CMsgSynTimeSpan;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_n1", &R::m_n1),
                               field("m_n2", &R::m_n2), field("m_n3", &R::m_n3), field("m_n4", &R::m_n4));
    }
};

//! @}

// -- handles and collections --------------------------------------------------

//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
//! @{
using CIMTextMessagePtr = zevororeza::Ptr<CIMTextMessage>;
using CMsgSynTimeSpanPtr = zevororeza::Ptr<CMsgSynTimeSpan>;
//! @}

//! collections of this family: counted lists and vectors of handles (zevororeza::ListCollection, zevororeza::VectorCollection)
//! @{
using CIMTextMessageList = zevororeza::ListCollection<CIMTextMessage>;
using CIMTextMessageVector = zevororeza::VectorCollection<CIMTextMessage>;
using CMsgSynTimeSpanVector = zevororeza::VectorCollection<CMsgSynTimeSpan>;
//! @}

//! handles of the collections: each owns one reference on its collection (zevororeza::Ptr)
//! @{
using CIMTextMessageListPtr = zevororeza::Ptr<CIMTextMessageList>;
using CIMTextMessageVectorPtr = zevororeza::Ptr<CIMTextMessageVector>;
using CMsgSynTimeSpanVectorPtr = zevororeza::Ptr<CMsgSynTimeSpanVector>;
//! @}

// -- the class list ----------------------------------------------------------

//! the classes of this family, each named once: its records, and the elements
//! of its list and vector collections (core/class_list.h)
//! @{
// clang-format off
#define ZEVOROREZA_CHAT_MESSAGES_RECORDS(X) X(CIMTextMessage) X(CMsgSynTimeSpan)
#define ZEVOROREZA_CHAT_MESSAGES_LISTS(X) X(CIMTextMessage)
#define ZEVOROREZA_CHAT_MESSAGES_VECTORS(X) X(CIMTextMessage) X(CMsgSynTimeSpan)
// clang-format on
//! @}

ZEVOROREZA_CHAT_MESSAGES_RECORDS(ZEVOROREZA_EXTERN_HANDLE)
ZEVOROREZA_CHAT_MESSAGES_LISTS(ZEVOROREZA_EXTERN_LIST)
ZEVOROREZA_CHAT_MESSAGES_VECTORS(ZEVOROREZA_EXTERN_VECTOR)

ZEVOROREZA_END_DECLARATIONS
