// Groups, contacts, locally added contacts, full user identifiers and recent
// users, with their handles and collections.
//
// CRecentUser and LocalAddContact hold the same fields but stay distinct
// classes with distinct handles and collections.
#pragma once

#include <cstdint>

#include <zevororeza/core/handle.h>
#include <zevororeza/core/list_collection.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

class ZEVOROREZA_EXPORT CGroupData : public CZL_ParamImpl {
public:
    CGroupData(const CGroupData&) = default;
    CGroupData& operator=(const CGroupData&) = default;
    ~CGroupData() override;
    static CGroupData* CreateInstance();

    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
    zevororeza::WString m_str1;
    std::int64_t m_ll1 = -1;  // all 64 bits set

protected:
    CGroupData() = default;
};

class ZEVOROREZA_EXPORT CContactData : public CZL_ParamImpl {
public:
    CContactData(const CContactData&) = default;
    CContactData& operator=(const CContactData&) = default;
    ~CContactData() override;
    static CContactData* CreateInstance();

    zevororeza::WString m_str1;
    std::int64_t m_ll1 = 0;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    std::int32_t m_n1 = 0;
    std::uint8_t m_by1 = 0;
    std::uint8_t m_by2 = 0;

protected:
    CContactData() = default;
};

class ZEVOROREZA_EXPORT LocalAddContact : public CZL_ParamImpl {
public:
    LocalAddContact() = default;
    LocalAddContact(const LocalAddContact&) = default;
    LocalAddContact& operator=(const LocalAddContact&) = default;
    ~LocalAddContact() override;
    static LocalAddContact* CreateInstance();

    zevororeza::WString m_str1;
    std::int64_t m_ll1 = 0;  // no default of its own; zeroed
};

class ZEVOROREZA_EXPORT CFullUid : public CZL_ParamImpl {
public:
    CFullUid() = default;
    CFullUid(const CFullUid&) = default;
    CFullUid& operator=(const CFullUid&) = default;
    ~CFullUid() override;
    static CFullUid* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::int32_t m_n1 = 0;  // no default of its own; zeroed
    std::int32_t m_n2 = 0;  // no default of its own; zeroed
};

class ZEVOROREZA_EXPORT CRecentUser : public CZL_ParamImpl {
public:
    CRecentUser(const CRecentUser&) = default;
    CRecentUser& operator=(const CRecentUser&) = default;
    ~CRecentUser() override;
    static CRecentUser* CreateInstance();

    zevororeza::WString m_str1;
    std::int64_t m_ll1 = 0;

protected:
    CRecentUser() = default;
};

// -- handles and collections --------------------------------------------------

using CGroupDataPtr = zevororeza::Ptr<CGroupData>;
using CContactDataPtr = zevororeza::Ptr<CContactData>;
using LocalAddContactPtr = zevororeza::Ptr<LocalAddContact>;
using CFullUidPtr = zevororeza::Ptr<CFullUid>;
using CRecentUserPtr = zevororeza::Ptr<CRecentUser>;

using CGroupDataList = zevororeza::ListCollection<CGroupData>;
using CContactDataList = zevororeza::ListCollection<CContactData>;
using CFullUidList = zevororeza::ListCollection<CFullUid>;
using CRecentUserList = zevororeza::ListCollection<CRecentUser>;
using LocalAddContactVector = zevororeza::VectorCollection<LocalAddContact>;

using CGroupDataListPtr = zevororeza::Ptr<CGroupDataList>;
using CContactDataListPtr = zevororeza::Ptr<CContactDataList>;
using CFullUidListPtr = zevororeza::Ptr<CFullUidList>;
using CRecentUserListPtr = zevororeza::Ptr<CRecentUserList>;
using LocalAddContactVectorPtr = zevororeza::Ptr<LocalAddContactVector>;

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
