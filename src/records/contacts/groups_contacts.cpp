#include <zevororeza/records/contacts/groups_contacts.h>

#include "core/collection_impl.h"

CGroupData::~CGroupData() = default;
CContactData::~CContactData() = default;
LocalAddContact::~LocalAddContact() = default;
CFullUid::~CFullUid() = default;
CRecentUser::~CRecentUser() = default;

CGroupData* CGroupData::CreateInstance() { return new CGroupData; }
CContactData* CContactData::CreateInstance() { return new CContactData; }
LocalAddContact* LocalAddContact::CreateInstance() { return new LocalAddContact; }
CFullUid* CFullUid::CreateInstance() { return new CFullUid; }
CRecentUser* CRecentUser::CreateInstance() { return new CRecentUser; }

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CGroupData>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CContactData>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<LocalAddContact>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CFullUid>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CRecentUser>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::ListCollection<CGroupData>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::ListCollection<CContactData>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::ListCollection<CFullUid>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::ListCollection<CRecentUser>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<LocalAddContact>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CGroupDataList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CContactDataList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CFullUidList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CRecentUserList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<LocalAddContactVector>;
