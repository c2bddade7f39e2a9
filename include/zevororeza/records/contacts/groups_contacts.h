// Groups, contacts, locally added contacts, full user identifiers and recent
// users, with their handles and collections.
//
//   CGroupDataPtr group;                  // new record, count 1, m_ll1 -1
//   group->m_str1 = ZTEXT("friends");
//   CGroupDataListPtr groups;             // new, empty list, count 1
//   groups->push_back(group);             // the list holds one more: count 2
//   CGroupData copy(*group);              // every field, count 0
//   groups->clear();                      // count 1 again
//
// CRecentUser and LocalAddContact hold the same fields but stay distinct
// classes with distinct handles and collections.
//! \file
//! \brief Groups, contacts, locally added contacts, full user identifiers and recent users.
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

//! \brief A group of contacts.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CGroupDataPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CGroupData : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CGroupData(const CGroupData&) = default;
    CGroupData& operator=(const CGroupData&) = default;
    ~CGroupData() override;
    static CGroupData* CreateInstance();
    //! @}

    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str1;  //!< wide string, default empty
    std::int64_t m_ll1 = -1;  //!< 64-bit signed, default -1 (all 64 bits set)

protected:
    //! protected: made only through CreateInstance or a handle
    CGroupData() = default;
};

//! \brief A contact.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CContactDataPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CContactData : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CContactData(const CContactData&) = default;
    CContactData& operator=(const CContactData&) = default;
    ~CContactData() override;
    static CContactData* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    std::int64_t m_ll1 = 0;  //!< 64-bit signed, default 0
    zevororeza::WString m_str2;  //!< wide string, default empty
    zevororeza::WString m_str3;  //!< wide string, default empty
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    std::uint8_t m_by1 = 0;  //!< 8-bit unsigned, default 0
    std::uint8_t m_by2 = 0;  //!< 8-bit unsigned, default 0

protected:
    //! protected: made only through CreateInstance or a handle
    CContactData() = default;
};

//! \brief A contact added locally.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! LocalAddContactPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT LocalAddContact : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    LocalAddContact() = default;
    LocalAddContact(const LocalAddContact&) = default;
    LocalAddContact& operator=(const LocalAddContact&) = default;
    ~LocalAddContact() override;
    static LocalAddContact* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    // no default of its own; zeroed
    std::int64_t m_ll1 = 0;  //!< 64-bit signed, default 0
};

//! \brief A full user identifier.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CFullUidPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CFullUid : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CFullUid() = default;
    CFullUid(const CFullUid&) = default;
    CFullUid& operator=(const CFullUid&) = default;
    ~CFullUid() override;
    static CFullUid* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    // no default of their own; zeroed
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
};

//! \brief A recently contacted user.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CRecentUserPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CRecentUser : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CRecentUser(const CRecentUser&) = default;
    CRecentUser& operator=(const CRecentUser&) = default;
    ~CRecentUser() override;
    static CRecentUser* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    std::int64_t m_ll1 = 0;  //!< 64-bit signed, default 0

protected:
    //! protected: made only through CreateInstance or a handle
    CRecentUser() = default;
};

// -- handles and collections --------------------------------------------------

//! @{
//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
using CGroupDataPtr = zevororeza::Ptr<CGroupData>;
using CContactDataPtr = zevororeza::Ptr<CContactData>;
using LocalAddContactPtr = zevororeza::Ptr<LocalAddContact>;
using CFullUidPtr = zevororeza::Ptr<CFullUid>;
using CRecentUserPtr = zevororeza::Ptr<CRecentUser>;
//! @}

//! @{
//! collections of this family: counted lists and vectors of handles (zevororeza::ListCollection, zevororeza::VectorCollection)
using CGroupDataList = zevororeza::ListCollection<CGroupData>;
using CContactDataList = zevororeza::ListCollection<CContactData>;
using CFullUidList = zevororeza::ListCollection<CFullUid>;
using CRecentUserList = zevororeza::ListCollection<CRecentUser>;
using LocalAddContactVector = zevororeza::VectorCollection<LocalAddContact>;
//! @}

//! @{
//! handles of the collections: each owns one reference on its collection (zevororeza::Ptr)
using CGroupDataListPtr = zevororeza::Ptr<CGroupDataList>;
using CContactDataListPtr = zevororeza::Ptr<CContactDataList>;
using CFullUidListPtr = zevororeza::Ptr<CFullUidList>;
using CRecentUserListPtr = zevororeza::Ptr<CRecentUserList>;
using LocalAddContactVectorPtr = zevororeza::Ptr<LocalAddContactVector>;
//! @}

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CGroupData>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CContactData>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<LocalAddContact>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CFullUid>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CRecentUser>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::ListCollection<CGroupData>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::ListCollection<CContactData>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::ListCollection<CFullUid>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::ListCollection<CRecentUser>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<LocalAddContact>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CGroupDataList>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CContactDataList>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CFullUidList>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CRecentUserList>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<LocalAddContactVector>);
