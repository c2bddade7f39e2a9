//! \file
//! \brief Sub-users, sub-groups and recent trading users.
//!
//! \defgroup sub_accounts Sub-accounts and recent traders
//! \ingroup records
//!
//! \code
//! IMSubUserPtr user;                    // new record, count 1, m_sp1 null
//! user->m_sp1 = account;                // the record holds one reference on account
//! IMSubUserVectorPtr users;             // new, empty vector, count 1
//! users->push_back(user);               // the record's count 2; account's unchanged
//! \endcode
//!
//! IMSubUser and IMSubGroup hold the same single field but stay distinct
//! classes with distinct handles and collections.
//!
//! Some numbers have no default of their own and are zeroed like the others:
//! m_n1, m_n2, m_n3, m_n4 and m_n5 of IMRecentTraderUser.
#pragma once

#include <cstdint>
#include <tuple>

#include <zevororeza/core/class_list.h>
#include <zevororeza/core/handle.h>
#include <zevororeza/core/interface_ref.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/record_fields.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

ZEVOROREZA_BEGIN_DECLARATIONS

//! \addtogroup sub_accounts
//! @{

//! \brief A sub-user, wrapping one interface reference to an object of the caller.
class ZEVOROREZA_EXPORT IMSubUser : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    IMSubUser() = default;
    //! every field copied; the copy starts at count 0
    IMSubUser(const IMSubUser&) = default;
    //! every field copied; the target keeps its count
    IMSubUser& operator=(const IMSubUser&) = default;
    //! run by the last Release, inside the library
    ~IMSubUser() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static IMSubUser* CreateInstance();

    zevororeza::InterfaceRef m_sp1;
};

//! the fields of IMSubUser, in layout order
template <>
struct zevororeza::RecordFields<IMSubUser> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = IMSubUser;
        return std::make_tuple(field("m_sp1", &R::m_sp1));
    }
};

//! \brief A sub-group, wrapping one interface reference to an object of the caller.
class ZEVOROREZA_EXPORT IMSubGroup : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    IMSubGroup() = default;
    //! every field copied; the copy starts at count 0
    IMSubGroup(const IMSubGroup&) = default;
    //! every field copied; the target keeps its count
    IMSubGroup& operator=(const IMSubGroup&) = default;
    //! run by the last Release, inside the library
    ~IMSubGroup() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static IMSubGroup* CreateInstance();

    zevororeza::InterfaceRef m_sp1;
};

//! the fields of IMSubGroup, in layout order
template <>
struct zevororeza::RecordFields<IMSubGroup> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = IMSubGroup;
        return std::make_tuple(field("m_sp1", &R::m_sp1));
    }
};

//! \brief A recent trading user.
class ZEVOROREZA_EXPORT IMRecentTraderUser : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    IMRecentTraderUser() = default;
    //! every field copied; the copy starts at count 0
    IMRecentTraderUser(const IMRecentTraderUser&) = default;
    //! every field copied; the target keeps its count
    IMRecentTraderUser& operator=(const IMRecentTraderUser&) = default;
    //! run by the last Release, inside the library
    ~IMRecentTraderUser() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static IMRecentTraderUser* CreateInstance();

    zevororeza::WString m_str1;
    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
    std::int32_t m_n3 = 0;
    std::int32_t m_n4 = 0;
    std::int32_t m_n5 = 0;
};

//! the fields of IMRecentTraderUser, in layout order
template <>
struct zevororeza::RecordFields<IMRecentTraderUser> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = IMRecentTraderUser;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_n1", &R::m_n1), field("m_n2", &R::m_n2),
                               field("m_n3", &R::m_n3), field("m_n4", &R::m_n4), field("m_n5", &R::m_n5));
    }
};

//! @}

// -- handles and collections --------------------------------------------------

//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
//! @{
using IMSubUserPtr = zevororeza::Ptr<IMSubUser>;
using IMSubGroupPtr = zevororeza::Ptr<IMSubGroup>;
using IMRecentTraderUserPtr = zevororeza::Ptr<IMRecentTraderUser>;
//! @}

//! collections of this family: counted lists and vectors of handles (zevororeza::ListCollection, zevororeza::VectorCollection)
//! @{
using IMSubUserVector = zevororeza::VectorCollection<IMSubUser>;
using IMSubGroupVector = zevororeza::VectorCollection<IMSubGroup>;
using IMRecentTraderUserVector = zevororeza::VectorCollection<IMRecentTraderUser>;
//! @}

//! handles of the collections: each owns one reference on its collection (zevororeza::Ptr)
//! @{
using IMSubUserVectorPtr = zevororeza::Ptr<IMSubUserVector>;
using IMSubGroupVectorPtr = zevororeza::Ptr<IMSubGroupVector>;
using IMRecentTraderUserVectorPtr = zevororeza::Ptr<IMRecentTraderUserVector>;
//! @}

// -- the class list ----------------------------------------------------------

//! the classes of this family, each named once: its records, and the elements
//! of its list and vector collections (core/class_list.h)
//! @{
// clang-format off
#define ZEVOROREZA_SUB_ACCOUNTS_RECORDS(X) X(IMSubUser) X(IMSubGroup) X(IMRecentTraderUser)
#define ZEVOROREZA_SUB_ACCOUNTS_LISTS(X)
#define ZEVOROREZA_SUB_ACCOUNTS_VECTORS(X) X(IMSubUser) X(IMSubGroup) X(IMRecentTraderUser)
// clang-format on
//! @}

ZEVOROREZA_SUB_ACCOUNTS_RECORDS(ZEVOROREZA_EXTERN_HANDLE)
ZEVOROREZA_SUB_ACCOUNTS_LISTS(ZEVOROREZA_EXTERN_LIST)
ZEVOROREZA_SUB_ACCOUNTS_VECTORS(ZEVOROREZA_EXTERN_VECTOR)

ZEVOROREZA_END_DECLARATIONS
