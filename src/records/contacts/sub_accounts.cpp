#include <zevororeza/records/contacts/sub_accounts.h>

#include "core/create_instance.h"

#include "core/collection_impl.h"

IMSubUser::~IMSubUser() = default;
IMSubGroup::~IMSubGroup() = default;
IMRecentTraderUser::~IMRecentTraderUser() = default;

IMSubUser* IMSubUser::CreateInstance() { return zevororeza::detail::createInstance<IMSubUser>([](void* p) { return new (p) IMSubUser; }); }
IMSubGroup* IMSubGroup::CreateInstance() { return zevororeza::detail::createInstance<IMSubGroup>([](void* p) { return new (p) IMSubGroup; }); }
IMRecentTraderUser* IMRecentTraderUser::CreateInstance() { return zevororeza::detail::createInstance<IMRecentTraderUser>([](void* p) { return new (p) IMRecentTraderUser; }); }

template class zevororeza::Ptr<IMSubUser>;
template class zevororeza::Ptr<IMSubGroup>;
template class zevororeza::Ptr<IMRecentTraderUser>;

template class zevororeza::VectorCollection<IMSubUser>;
template class zevororeza::VectorCollection<IMSubGroup>;
template class zevororeza::VectorCollection<IMRecentTraderUser>;

template class zevororeza::Ptr<IMSubUserVector>;
template class zevororeza::Ptr<IMSubGroupVector>;
template class zevororeza::Ptr<IMRecentTraderUserVector>;
