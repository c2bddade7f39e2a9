#include <zevororeza/records/contacts/groups_contacts.h>

#include "core/create_instance.h"

#include "core/collection_impl.h"

CGroupData::~CGroupData() = default;
CContactData::~CContactData() = default;
LocalAddContact::~LocalAddContact() = default;
CFullUid::~CFullUid() = default;
CRecentUser::~CRecentUser() = default;

CGroupData* CGroupData::CreateInstance() { return zevororeza::detail::createInstance<CGroupData>([](void* p) { return new (p) CGroupData; }); }
CContactData* CContactData::CreateInstance() { return zevororeza::detail::createInstance<CContactData>([](void* p) { return new (p) CContactData; }); }
LocalAddContact* LocalAddContact::CreateInstance() { return zevororeza::detail::createInstance<LocalAddContact>([](void* p) { return new (p) LocalAddContact; }); }
CFullUid* CFullUid::CreateInstance() { return zevororeza::detail::createInstance<CFullUid>([](void* p) { return new (p) CFullUid; }); }
CRecentUser* CRecentUser::CreateInstance() { return zevororeza::detail::createInstance<CRecentUser>([](void* p) { return new (p) CRecentUser; }); }

template class zevororeza::Ptr<CGroupData>;
template class zevororeza::Ptr<CContactData>;
template class zevororeza::Ptr<LocalAddContact>;
template class zevororeza::Ptr<CFullUid>;
template class zevororeza::Ptr<CRecentUser>;

template class zevororeza::ListCollection<CGroupData>;
template class zevororeza::ListCollection<CContactData>;
template class zevororeza::ListCollection<CFullUid>;
template class zevororeza::ListCollection<CRecentUser>;
template class zevororeza::VectorCollection<LocalAddContact>;

template class zevororeza::Ptr<CGroupDataList>;
template class zevororeza::Ptr<CContactDataList>;
template class zevororeza::Ptr<CFullUidList>;
template class zevororeza::Ptr<CRecentUserList>;
template class zevororeza::Ptr<LocalAddContactVector>;
