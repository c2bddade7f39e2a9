// Stored messages, message information, online messages, memo records and
// feed entries, with their handles and collections.
//
//   DB_MSGPtr stored;                     // new record, count 1, every field default
//   stored->m_str1 = ZTEXT("hello");
//   DB_MSGVectorPtr history;              // new, empty vector, count 1
//   history->push_back(stored);           // the vector holds one more: count 2
//   CFeedListPtr feeds;                   // new, empty list, count 1
//   feeds->push_back(CFeedPtr());         // the list holds the new feed's only reference
//! \file
//! \brief Stored messages, message information, online messages, memo records and feed entries.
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

//! \brief A message record of the message database.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! DB_MSGPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT DB_MSG : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    DB_MSG(const DB_MSG&) = default;
    DB_MSG& operator=(const DB_MSG&) = default;
    ~DB_MSG() override;
    static DB_MSG* CreateInstance();
    //! @}

    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    zevororeza::WString m_str3;  //!< wide string, default empty
    std::int64_t m_ll1 = 0;  //!< 64-bit signed, default 0
    zevororeza::WString m_str4;  //!< wide string, default empty
    zevororeza::WString m_str5;  //!< wide string, default empty
    zevororeza::WString m_str6;  //!< wide string, default empty
    zevororeza::WString m_str7;  //!< wide string, default empty
    zevororeza::WString m_str8;  //!< wide string, default empty
    zevororeza::WString m_str9;  //!< wide string, default empty
    std::uint8_t m_by1 = 0;  //!< 8-bit unsigned, default 0
    std::int64_t m_ll2 = 0;  //!< 64-bit signed, default 0
    zevororeza::WString m_str10;  //!< wide string, default empty

protected:
    //! protected: made only through CreateInstance or a handle
    DB_MSG() = default;
};

//! \brief Message information.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CMessagesInfoPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CMessagesInfo : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CMessagesInfo(const CMessagesInfo&) = default;
    CMessagesInfo& operator=(const CMessagesInfo&) = default;
    ~CMessagesInfo() override;
    static CMessagesInfo* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    std::int64_t m_ll1 = 0;  //!< 64-bit signed, default 0
    std::int32_t m_n3 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n4 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n5 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str2;  //!< wide string, default empty
    zevororeza::WString m_str3;  //!< wide string, default empty
    zevororeza::WString m_str4;  //!< wide string, default empty

protected:
    //! protected: made only through CreateInstance or a handle
    CMessagesInfo() = default;
};

//! \brief Online messages.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! COnlineMsgsPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT COnlineMsgs : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    COnlineMsgs(const COnlineMsgs&) = default;
    COnlineMsgs& operator=(const COnlineMsgs&) = default;
    ~COnlineMsgs() override;
    static COnlineMsgs* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    std::uint8_t m_by1 = 0;  //!< 8-bit unsigned, default 0
    // no default of its own; zeroed
    std::int64_t m_ll1 = 0;  //!< 64-bit signed, default 0
    zevororeza::WString m_str3;  //!< wide string, default empty

protected:
    //! protected: made only through CreateInstance or a handle
    COnlineMsgs() = default;
};

//! \brief A memo record of the database.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CDBQuovMemoRcdInfoPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CDBQuovMemoRcdInfo : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CDBQuovMemoRcdInfo(const CDBQuovMemoRcdInfo&) = default;
    CDBQuovMemoRcdInfo& operator=(const CDBQuovMemoRcdInfo&) = default;
    ~CDBQuovMemoRcdInfo() override;
    static CDBQuovMemoRcdInfo* CreateInstance();
    //! @}

    // no default of its own; zeroed
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    zevororeza::WString m_str3;  //!< wide string, default empty
    zevororeza::WString m_str4;  //!< wide string, default empty
    std::int64_t m_ll1 = 0;  //!< 64-bit signed, default 0
    std::uint8_t m_by1 = 0;  //!< 8-bit unsigned, default 0
    std::int32_t m_n2 = 2;  //!< 32-bit signed, default 2
    std::int32_t m_n3 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n4 = 0;  //!< 32-bit signed, default 0
    std::uint8_t m_by2 = 0;  //!< 8-bit unsigned, default 0
    std::uint8_t m_by3 = 1;  //!< 8-bit unsigned, default 1
    std::int64_t m_ll2 = 0;  //!< 64-bit signed, default 0

protected:
    //! protected: made only through CreateInstance or a handle
    CDBQuovMemoRcdInfo() = default;
};

//! \brief A feed entry.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CFeedPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CFeed : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CFeed() = default;
    CFeed(const CFeed&) = default;
    CFeed& operator=(const CFeed&) = default;
    ~CFeed() override;
    static CFeed* CreateInstance();
    //! @}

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
};

// -- handles and collections --------------------------------------------------

//! @{
//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
using DB_MSGPtr = zevororeza::Ptr<DB_MSG>;
using CMessagesInfoPtr = zevororeza::Ptr<CMessagesInfo>;
using COnlineMsgsPtr = zevororeza::Ptr<COnlineMsgs>;
using CDBQuovMemoRcdInfoPtr = zevororeza::Ptr<CDBQuovMemoRcdInfo>;
using CFeedPtr = zevororeza::Ptr<CFeed>;
//! @}

//! @{
//! collections of this family: counted lists and vectors of handles (zevororeza::ListCollection, zevororeza::VectorCollection)
using COnlineMsgsList = zevororeza::ListCollection<COnlineMsgs>;
using CDBQuovMemoRcdInfoList = zevororeza::ListCollection<CDBQuovMemoRcdInfo>;
using CFeedList = zevororeza::ListCollection<CFeed>;
using DB_MSGVector = zevororeza::VectorCollection<DB_MSG>;
using CMessagesInfoVector = zevororeza::VectorCollection<CMessagesInfo>;
using CDBQuovMemoRcdInfoVector = zevororeza::VectorCollection<CDBQuovMemoRcdInfo>;
//! @}

//! @{
//! handles of the collections: each owns one reference on its collection (zevororeza::Ptr)
using COnlineMsgsListPtr = zevororeza::Ptr<COnlineMsgsList>;
using CDBQuovMemoRcdInfoListPtr = zevororeza::Ptr<CDBQuovMemoRcdInfoList>;
using CFeedListPtr = zevororeza::Ptr<CFeedList>;
using DB_MSGVectorPtr = zevororeza::Ptr<DB_MSGVector>;
using CMessagesInfoVectorPtr = zevororeza::Ptr<CMessagesInfoVector>;
using CDBQuovMemoRcdInfoVectorPtr = zevororeza::Ptr<CDBQuovMemoRcdInfoVector>;
//! @}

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
