//! \file
//! \brief Stored messages, message information, online messages, memo records and feed entries.
//!
//! \defgroup message_history Stored messages and history records
//! \ingroup records
//!
//! \code
//! DB_MSGPtr stored;                     // new record, count 1, every field default
//! stored->m_str1 = ZTEXT("hello");
//! DB_MSGVectorPtr history;              // new, empty vector, count 1
//! history->push_back(stored);           // the vector holds one more: count 2
//! CFeedListPtr feeds;                   // new, empty list, count 1
//! feeds->push_back(CFeedPtr());         // the list holds the new feed's only reference
//! \endcode
//!
//! The default constructors of DB_MSG, CMessagesInfo, COnlineMsgs and
//! CDBQuovMemoRcdInfo are protected: those records are made only through
//! CreateInstance or a handle. Some numbers have no default of their own and
//! are zeroed like the others: m_ll1 of COnlineMsgs; m_n1 of
//! CDBQuovMemoRcdInfo.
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

//! \addtogroup message_history
//! @{

//! \brief A message record of the message database.
class ZEVOROREZA_EXPORT DB_MSG : public CZL_ParamImpl {
public:
    //! every field copied; the copy starts at count 0
    DB_MSG(const DB_MSG&) = default;
    //! every field copied; the target keeps its count
    DB_MSG& operator=(const DB_MSG&) = default;
    //! run by the last Release, inside the library
    ~DB_MSG() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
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
    //! protected: made only through CreateInstance or a handle
    DB_MSG() = default;
};

//! the fields of DB_MSG, in layout order
template <>
struct zevororeza::RecordFields<DB_MSG> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = DB_MSG;
        return std::make_tuple(field("m_n1", &R::m_n1), field("m_n2", &R::m_n2), field("m_str1", &R::m_str1),
                               field("m_str2", &R::m_str2), field("m_str3", &R::m_str3), field("m_ll1", &R::m_ll1),
                               field("m_str4", &R::m_str4), field("m_str5", &R::m_str5), field("m_str6", &R::m_str6),
                               field("m_str7", &R::m_str7), field("m_str8", &R::m_str8), field("m_str9", &R::m_str9),
                               field("m_by1", &R::m_by1), field("m_ll2", &R::m_ll2), field("m_str10", &R::m_str10));
    }
};

//! \brief Message information.
class ZEVOROREZA_EXPORT CMessagesInfo : public CZL_ParamImpl {
public:
    //! every field copied; the copy starts at count 0
    CMessagesInfo(const CMessagesInfo&) = default;
    //! every field copied; the target keeps its count
    CMessagesInfo& operator=(const CMessagesInfo&) = default;
    //! run by the last Release, inside the library
    ~CMessagesInfo() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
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
    //! protected: made only through CreateInstance or a handle
    CMessagesInfo() = default;
};

//! the fields of CMessagesInfo, in layout order
template <>
struct zevororeza::RecordFields<CMessagesInfo> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CMessagesInfo;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_n1", &R::m_n1), field("m_n2", &R::m_n2),
                               field("m_ll1", &R::m_ll1), field("m_n3", &R::m_n3), field("m_n4", &R::m_n4),
                               field("m_n5", &R::m_n5), field("m_str2", &R::m_str2), field("m_str3", &R::m_str3),
                               field("m_str4", &R::m_str4));
    }
};

//! \brief Online messages.
class ZEVOROREZA_EXPORT COnlineMsgs : public CZL_ParamImpl {
public:
    //! every field copied; the copy starts at count 0
    COnlineMsgs(const COnlineMsgs&) = default;
    //! every field copied; the target keeps its count
    COnlineMsgs& operator=(const COnlineMsgs&) = default;
    //! run by the last Release, inside the library
    ~COnlineMsgs() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static COnlineMsgs* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::uint8_t m_by1 = 0;
    std::int64_t m_ll1 = 0;
    zevororeza::WString m_str3;

protected:
    //! protected: made only through CreateInstance or a handle
    COnlineMsgs() = default;
};

//! the fields of COnlineMsgs, in layout order
template <>
struct zevororeza::RecordFields<COnlineMsgs> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = COnlineMsgs;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_by1", &R::m_by1),
                               field("m_ll1", &R::m_ll1), field("m_str3", &R::m_str3));
    }
};

//! \brief A memo record of the database.
class ZEVOROREZA_EXPORT CDBQuovMemoRcdInfo : public CZL_ParamImpl {
public:
    //! every field copied; the copy starts at count 0
    CDBQuovMemoRcdInfo(const CDBQuovMemoRcdInfo&) = default;
    //! every field copied; the target keeps its count
    CDBQuovMemoRcdInfo& operator=(const CDBQuovMemoRcdInfo&) = default;
    //! run by the last Release, inside the library
    ~CDBQuovMemoRcdInfo() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CDBQuovMemoRcdInfo* CreateInstance();

    std::int32_t m_n1 = 0;
    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    zevororeza::WString m_str4;
    std::int64_t m_ll1 = 0;
    std::uint8_t m_by1 = 0;
    std::int32_t m_n2 = 2;  //!< default 2, not 0
    std::int32_t m_n3 = 0;
    std::int32_t m_n4 = 0;
    std::uint8_t m_by2 = 0;
    std::uint8_t m_by3 = 1;  //!< default 1, not 0
    std::int64_t m_ll2 = 0;

protected:
    //! protected: made only through CreateInstance or a handle
    CDBQuovMemoRcdInfo() = default;
};

//! the fields of CDBQuovMemoRcdInfo, in layout order
template <>
struct zevororeza::RecordFields<CDBQuovMemoRcdInfo> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CDBQuovMemoRcdInfo;
        return std::make_tuple(field("m_n1", &R::m_n1), field("m_str1", &R::m_str1), field("m_str2", &R::m_str2),
                               field("m_str3", &R::m_str3), field("m_str4", &R::m_str4), field("m_ll1", &R::m_ll1),
                               field("m_by1", &R::m_by1), field("m_n2", &R::m_n2), field("m_n3", &R::m_n3),
                               field("m_n4", &R::m_n4), field("m_by2", &R::m_by2), field("m_by3", &R::m_by3),
                               field("m_ll2", &R::m_ll2));
    }
};

//! \brief A feed entry.
class ZEVOROREZA_EXPORT CFeed : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    CFeed() = default;
    //! every field copied; the copy starts at count 0
    CFeed(const CFeed&) = default;
    //! every field copied; the target keeps its count
    CFeed& operator=(const CFeed&) = default;
    //! run by the last Release, inside the library
    ~CFeed() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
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

//! the fields of CFeed, in layout order
template <>
struct zevororeza::RecordFields<CFeed> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CFeed;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_str3", &R::m_str3),
                               field("m_str4", &R::m_str4), field("m_str5", &R::m_str5), field("m_str6", &R::m_str6),
                               field("m_str7", &R::m_str7), field("m_str8", &R::m_str8), field("m_str9", &R::m_str9),
                               field("m_str10", &R::m_str10));
    }
};

//! @}

// -- handles and collections --------------------------------------------------

//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
//! @{
using DB_MSGPtr = zevororeza::Ptr<DB_MSG>;
using CMessagesInfoPtr = zevororeza::Ptr<CMessagesInfo>;
using COnlineMsgsPtr = zevororeza::Ptr<COnlineMsgs>;
using CDBQuovMemoRcdInfoPtr = zevororeza::Ptr<CDBQuovMemoRcdInfo>;
using CFeedPtr = zevororeza::Ptr<CFeed>;
//! @}

//! collections of this family: counted lists and vectors of handles (zevororeza::ListCollection, zevororeza::VectorCollection)
//! @{
using COnlineMsgsList = zevororeza::ListCollection<COnlineMsgs>;
using CDBQuovMemoRcdInfoList = zevororeza::ListCollection<CDBQuovMemoRcdInfo>;
using CFeedList = zevororeza::ListCollection<CFeed>;
using DB_MSGVector = zevororeza::VectorCollection<DB_MSG>;
using CMessagesInfoVector = zevororeza::VectorCollection<CMessagesInfo>;
using CDBQuovMemoRcdInfoVector = zevororeza::VectorCollection<CDBQuovMemoRcdInfo>;
//! @}

//! handles of the collections: each owns one reference on its collection (zevororeza::Ptr)
//! @{
using COnlineMsgsListPtr = zevororeza::Ptr<COnlineMsgsList>;
using CDBQuovMemoRcdInfoListPtr = zevororeza::Ptr<CDBQuovMemoRcdInfoList>;
using CFeedListPtr = zevororeza::Ptr<CFeedList>;
using DB_MSGVectorPtr = zevororeza::Ptr<DB_MSGVector>;
using CMessagesInfoVectorPtr = zevororeza::Ptr<CMessagesInfoVector>;
using CDBQuovMemoRcdInfoVectorPtr = zevororeza::Ptr<CDBQuovMemoRcdInfoVector>;
//! @}

// -- the class list ----------------------------------------------------------

//! the classes of this family, each named once: its records, and the elements
//! of its list and vector collections (core/class_list.h)
//! @{
// clang-format off
#define ZEVOROREZA_MESSAGE_HISTORY_RECORDS(X) X(DB_MSG) X(CMessagesInfo) X(COnlineMsgs) X(CDBQuovMemoRcdInfo) X(CFeed)
#define ZEVOROREZA_MESSAGE_HISTORY_LISTS(X) X(COnlineMsgs) X(CDBQuovMemoRcdInfo) X(CFeed)
#define ZEVOROREZA_MESSAGE_HISTORY_VECTORS(X) X(DB_MSG) X(CMessagesInfo) X(CDBQuovMemoRcdInfo)
// clang-format on
//! @}

ZEVOROREZA_MESSAGE_HISTORY_RECORDS(ZEVOROREZA_EXTERN_HANDLE)
ZEVOROREZA_MESSAGE_HISTORY_LISTS(ZEVOROREZA_EXTERN_LIST)
ZEVOROREZA_MESSAGE_HISTORY_VECTORS(ZEVOROREZA_EXTERN_VECTOR)

ZEVOROREZA_END_DECLARATIONS
