/*
 * Five record classes get their destructors and factories here, and the template code that goes
 * with them is emitted in the same place. Each factory leaves the work to createInstance and
 * supplies just the constructor call. A new record class needs its destructor, its factory and its
 * Ptr line, and a collection line if it is kept in one.
 */
#include <zevororeza/records/contacts/groups_contacts.h>

#include "core/create_instance.h"

#include "core/collection_impl.h"

// Defaulted outside the class, so it is not inline: the single definition lives here.
CGroupData::~CGroupData() = default;
CContactData::~CContactData() = default;
LocalAddContact::~LocalAddContact() = default;
CFullUid::~CFullUid() = default;
CRecentUser::~CRecentUser() = default;

// The lambda is written inside a member function, so it may call a constructor that is not public,
// which createInstance itself could not do without being a friend.
CGroupData* CGroupData::CreateInstance() {
    return zevororeza::detail::createInstance<CGroupData>([](void* p) { return new (p) CGroupData; });
}
CContactData* CContactData::CreateInstance() {
    return zevororeza::detail::createInstance<CContactData>([](void* p) { return new (p) CContactData; });
}
LocalAddContact* LocalAddContact::CreateInstance() {
    return zevororeza::detail::createInstance<LocalAddContact>([](void* p) { return new (p) LocalAddContact; });
}
CFullUid* CFullUid::CreateInstance() {
    return zevororeza::detail::createInstance<CFullUid>([](void* p) { return new (p) CFullUid; });
}
CRecentUser* CRecentUser::CreateInstance() {
    return zevororeza::detail::createInstance<CRecentUser>([](void* p) { return new (p) CRecentUser; });
}

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CGroupData>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CContactData>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<LocalAddContact>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CFullUid>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CRecentUser>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::ListCollection<CGroupData>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::ListCollection<CContactData>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::ListCollection<CFullUid>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::ListCollection<CRecentUser>;
// LocalAddContact is instantiated as a vector alone, and the four other records as lists alone.
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<LocalAddContact>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CGroupDataList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CContactDataList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CFullUidList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CRecentUserList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<LocalAddContactVector>;
