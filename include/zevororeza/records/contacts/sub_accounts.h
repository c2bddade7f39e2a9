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
#pragma once

#include <cstdint>

#include <zevororeza/core/handle.h>
#include <zevororeza/core/interface_ref.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

class ZEVOROREZA_EXPORT IMSubUser : public CZL_ParamImpl {
public:
    IMSubUser() = default;
    IMSubUser(const IMSubUser&) = default;
    IMSubUser& operator=(const IMSubUser&) = default;
    ~IMSubUser() override;
    static IMSubUser* CreateInstance();

    zevororeza::InterfaceRef m_sp1;
};

class ZEVOROREZA_EXPORT IMSubGroup : public CZL_ParamImpl {
public:
    IMSubGroup() = default;
    IMSubGroup(const IMSubGroup&) = default;
    IMSubGroup& operator=(const IMSubGroup&) = default;
    ~IMSubGroup() override;
    static IMSubGroup* CreateInstance();

    zevororeza::InterfaceRef m_sp1;
};

class ZEVOROREZA_EXPORT IMRecentTraderUser : public CZL_ParamImpl {
public:
    IMRecentTraderUser() = default;
    IMRecentTraderUser(const IMRecentTraderUser&) = default;
    IMRecentTraderUser& operator=(const IMRecentTraderUser&) = default;
    ~IMRecentTraderUser() override;
    static IMRecentTraderUser* CreateInstance();

    zevororeza::WString m_str1;
    // no default of their own; zeroed
    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
    std::int32_t m_n3 = 0;
    std::int32_t m_n4 = 0;
    std::int32_t m_n5 = 0;
};

// -- handles and collections --------------------------------------------------

using IMSubUserPtr = zevororeza::Ptr<IMSubUser>;
using IMSubGroupPtr = zevororeza::Ptr<IMSubGroup>;
using IMRecentTraderUserPtr = zevororeza::Ptr<IMRecentTraderUser>;

using IMSubUserVector = zevororeza::VectorCollection<IMSubUser>;
using IMSubGroupVector = zevororeza::VectorCollection<IMSubGroup>;
using IMRecentTraderUserVector = zevororeza::VectorCollection<IMRecentTraderUser>;

using IMSubUserVectorPtr = zevororeza::Ptr<IMSubUserVector>;
using IMSubGroupVectorPtr = zevororeza::Ptr<IMSubGroupVector>;
using IMRecentTraderUserVectorPtr = zevororeza::Ptr<IMRecentTraderUserVector>;

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<IMSubUser>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<IMSubGroup>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<IMRecentTraderUser>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<IMSubUser>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<IMSubGroup>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<IMRecentTraderUser>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<IMSubUserVector>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<IMSubGroupVector>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<IMRecentTraderUserVector>);
