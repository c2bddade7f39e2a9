//! \file
//! \brief Groups, contacts, locally added contacts, full user identifiers and recent users.
//!
//! \defgroup groups_contacts Groups, contacts and recent users
//! \ingroup records
//!
//! \code
//! CGroupDataPtr group;                  // new record, count 1, m_ll1 -1
//! group->m_str1 = ZTEXT("friends");
//! CGroupDataListPtr groups;             // new, empty list, count 1
//! groups->push_back(group);             // the list holds one more: count 2
//! CGroupData copy(*group);              // every field, count 0
//! groups->clear();                      // count 1 again
//! \endcode
//!
//! CRecentUser and LocalAddContact hold the same fields but stay distinct
//! classes with distinct handles and collections.
//!
//! The default constructors of CGroupData, CContactData and CRecentUser are
//! protected: those records are made only through CreateInstance or a handle.
//! Some numbers have no default of their own and are zeroed like the others:
//! m_ll1 of LocalAddContact; m_n1 and m_n2 of CFullUid.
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

//! \addtogroup groups_contacts
//! @{

//! \brief A group of contacts.
class ZEVOROREZA_EXPORT CGroupData : public CZL_ParamImpl {
public:
    //! every field copied; the copy starts at count 0
    CGroupData(const CGroupData&) = default;
    //! every field copied; the target keeps its count
    CGroupData& operator=(const CGroupData&) = default;
    //! run by the last Release, inside the library
    ~CGroupData() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CGroupData* CreateInstance();

    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
    zevororeza::WString m_str1;
    std::int64_t m_ll1 = -1;  //!< default -1: all bits set

protected:
    //! protected: made only through CreateInstance or a handle
    CGroupData() = default;
};

//! the fields of CGroupData, in layout order
template <>
struct zevororeza::RecordFields<CGroupData> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CGroupData;
        return std::make_tuple(field("m_n1", &R::m_n1), field("m_n2", &R::m_n2), field("m_str1", &R::m_str1),
                               field("m_ll1", &R::m_ll1));
    }
};

//! \brief A contact.
class ZEVOROREZA_EXPORT CContactData : public CZL_ParamImpl {
public:
    //! every field copied; the copy starts at count 0
    CContactData(const CContactData&) = default;
    //! every field copied; the target keeps its count
    CContactData& operator=(const CContactData&) = default;
    //! run by the last Release, inside the library
    ~CContactData() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CContactData* CreateInstance();

    zevororeza::WString m_str1;
    std::int64_t m_ll1 = 0;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    std::int32_t m_n1 = 0;
    std::uint8_t m_by1 = 0;
    std::uint8_t m_by2 = 0;

protected:
    //! protected: made only through CreateInstance or a handle
    CContactData() = default;
};

//! the fields of CContactData, in layout order
template <>
struct zevororeza::RecordFields<CContactData> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CContactData;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_ll1", &R::m_ll1), field("m_str2", &R::m_str2),
                               field("m_str3", &R::m_str3), field("m_n1", &R::m_n1), field("m_by1", &R::m_by1),
                               field("m_by2", &R::m_by2));
    }
};

//! \brief A contact added locally.
class ZEVOROREZA_EXPORT LocalAddContact : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    LocalAddContact() = default;
    //! every field copied; the copy starts at count 0
    LocalAddContact(const LocalAddContact&) = default;
    //! every field copied; the target keeps its count
    LocalAddContact& operator=(const LocalAddContact&) = default;
    //! run by the last Release, inside the library
    ~LocalAddContact() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static LocalAddContact* CreateInstance();

    zevororeza::WString m_str1;
    std::int64_t m_ll1 = 0;
};

//! the fields of LocalAddContact, in layout order
template <>
struct zevororeza::RecordFields<LocalAddContact> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = LocalAddContact;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_ll1", &R::m_ll1));
    }
};

//! \brief A full user identifier.
class ZEVOROREZA_EXPORT CFullUid : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    CFullUid() = default;
    //! every field copied; the copy starts at count 0
    CFullUid(const CFullUid&) = default;
    //! every field copied; the target keeps its count
    CFullUid& operator=(const CFullUid&) = default;
    //! run by the last Release, inside the library
    ~CFullUid() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CFullUid* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
};

//! the fields of CFullUid, in layout order
template <>
struct zevororeza::RecordFields<CFullUid> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CFullUid;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_n1", &R::m_n1),
                               field("m_n2", &R::m_n2));
    }
};

//! \brief A recently contacted user.
class ZEVOROREZA_EXPORT CRecentUser : public CZL_ParamImpl {
public:
    //! every field copied; the copy starts at count 0
    CRecentUser(const CRecentUser&) = default;
    //! every field copied; the target keeps its count
    CRecentUser& operator=(const CRecentUser&) = default;
    //! run by the last Release, inside the library
    ~CRecentUser() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CRecentUser* CreateInstance();

    zevororeza::WString m_str1;
    std::int64_t m_ll1 = 0;

protected:
    //! protected: made only through CreateInstance or a handle
    CRecentUser() = default;
};

//! the fields of CRecentUser, in layout order
template <>
struct zevororeza::RecordFields<CRecentUser> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CRecentUser;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_ll1", &R::m_ll1));
    }
};

//! @}

// -- handles and collections --------------------------------------------------

//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
//! @{
using CGroupDataPtr = zevororeza::Ptr<CGroupData>;
using CContactDataPtr = zevororeza::Ptr<CContactData>;
using LocalAddContactPtr = zevororeza::Ptr<LocalAddContact>;
using CFullUidPtr = zevororeza::Ptr<CFullUid>;
using CRecentUserPtr = zevororeza::Ptr<CRecentUser>;
//! @}

//! collections of this family: counted lists and vectors of handles (zevororeza::ListCollection, zevororeza::VectorCollection)
//! @{
using CGroupDataList = zevororeza::ListCollection<CGroupData>;
using CContactDataList = zevororeza::ListCollection<CContactData>;
using CFullUidList = zevororeza::ListCollection<CFullUid>;
using CRecentUserList = zevororeza::ListCollection<CRecentUser>;
using LocalAddContactVector = zevororeza::VectorCollection<LocalAddContact>;
//! @}

//! handles of the collections: each owns one reference on its collection (zevororeza::Ptr)
//! @{
using CGroupDataListPtr = zevororeza::Ptr<CGroupDataList>;
using CContactDataListPtr = zevororeza::Ptr<CContactDataList>;
using CFullUidListPtr = zevororeza::Ptr<CFullUidList>;
using CRecentUserListPtr = zevororeza::Ptr<CRecentUserList>;
using LocalAddContactVectorPtr = zevororeza::Ptr<LocalAddContactVector>;
//! @}

// -- the class list ----------------------------------------------------------

//! the classes of this family, each named once: its records, and the elements
//! of its list and vector collections (core/class_list.h)
//! @{
// clang-format off
#define ZEVOROREZA_GROUPS_CONTACTS_RECORDS(X) \
    X(CGroupData) X(CContactData) X(LocalAddContact) X(CFullUid) X(CRecentUser)
#define ZEVOROREZA_GROUPS_CONTACTS_LISTS(X) X(CGroupData) X(CContactData) X(CFullUid) X(CRecentUser)
#define ZEVOROREZA_GROUPS_CONTACTS_VECTORS(X) X(LocalAddContact)
// clang-format on
//! @}

ZEVOROREZA_GROUPS_CONTACTS_RECORDS(ZEVOROREZA_EXTERN_HANDLE)
ZEVOROREZA_GROUPS_CONTACTS_LISTS(ZEVOROREZA_EXTERN_LIST)
ZEVOROREZA_GROUPS_CONTACTS_VECTORS(ZEVOROREZA_EXTERN_VECTOR)

ZEVOROREZA_END_DECLARATIONS
