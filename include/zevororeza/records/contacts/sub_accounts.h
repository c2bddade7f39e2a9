// Sub-users, sub-groups and recent trading users, with their handles and
// vector collections.
//
//   IMSubUserPtr user;                    // new record, count 1, m_sp1 null
//   user->m_sp1 = account;                // the record holds one reference on account
//   IMSubUserVectorPtr users;             // new, empty vector, count 1
//   users->push_back(user);               // the record's count 2; account's unchanged
//
// IMSubUser and IMSubGroup hold the same single field but stay distinct
// classes with distinct handles and collections.
//! \file
//! \brief Sub-users, sub-groups and recent trading users.
//!
//! Every record here is counted (CZL_ParamImpl): made by its CreateInstance
//! at count 0, or by default-constructing its handle (count 1), and
//! destroyed inside the library by the Release that drops its last
//! reference. A handle, a collection element and a field holding a handle
//! or an interface reference each own one reference.
#pragma once

#include <cstdint>

#include <zevororeza/core/handle.h>
#include <zevororeza/core/interface_ref.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

//! \brief A sub-user, wrapping one interface reference to an object of the caller.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! IMSubUserPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT IMSubUser : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    IMSubUser() = default;
    IMSubUser(const IMSubUser&) = default;
    IMSubUser& operator=(const IMSubUser&) = default;
    ~IMSubUser() override;
    static IMSubUser* CreateInstance();
    //! @}

    zevororeza::InterfaceRef m_sp1;  //!< counted interface reference, one reference on its object, default null
};

//! \brief A sub-group, wrapping one interface reference to an object of the caller.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! IMSubGroupPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT IMSubGroup : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    IMSubGroup() = default;
    IMSubGroup(const IMSubGroup&) = default;
    IMSubGroup& operator=(const IMSubGroup&) = default;
    ~IMSubGroup() override;
    static IMSubGroup* CreateInstance();
    //! @}

    zevororeza::InterfaceRef m_sp1;  //!< counted interface reference, one reference on its object, default null
};

//! \brief A recent trading user.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! IMRecentTraderUserPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT IMRecentTraderUser : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    IMRecentTraderUser() = default;
    IMRecentTraderUser(const IMRecentTraderUser&) = default;
    IMRecentTraderUser& operator=(const IMRecentTraderUser&) = default;
    ~IMRecentTraderUser() override;
    static IMRecentTraderUser* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    // no default of their own; zeroed
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n3 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n4 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n5 = 0;  //!< 32-bit signed, default 0
};

// -- handles and collections --------------------------------------------------

//! @{
//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
using IMSubUserPtr = zevororeza::Ptr<IMSubUser>;
using IMSubGroupPtr = zevororeza::Ptr<IMSubGroup>;
using IMRecentTraderUserPtr = zevororeza::Ptr<IMRecentTraderUser>;
//! @}

//! @{
//! collections of this family: counted lists and vectors of handles (zevororeza::ListCollection, zevororeza::VectorCollection)
using IMSubUserVector = zevororeza::VectorCollection<IMSubUser>;
using IMSubGroupVector = zevororeza::VectorCollection<IMSubGroup>;
using IMRecentTraderUserVector = zevororeza::VectorCollection<IMRecentTraderUser>;
//! @}

//! @{
//! handles of the collections: each owns one reference on its collection (zevororeza::Ptr)
using IMSubUserVectorPtr = zevororeza::Ptr<IMSubUserVector>;
using IMSubGroupVectorPtr = zevororeza::Ptr<IMSubGroupVector>;
using IMRecentTraderUserVectorPtr = zevororeza::Ptr<IMRecentTraderUserVector>;
//! @}

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<IMSubUser>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<IMSubGroup>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<IMRecentTraderUser>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<IMSubUser>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<IMSubGroup>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<IMRecentTraderUser>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<IMSubUserVector>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<IMSubGroupVector>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<IMRecentTraderUserVector>);
