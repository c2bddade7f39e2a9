/*
 * Destructors and factories of three record classes, followed by the explicit instantiations of
 * their pointers and vectors. The factories share one path: createInstance receives a lambda that
 * constructs the object in place.
 */
#include <zevororeza/records/contacts/sub_accounts.h>

#include "core/create_instance.h"

#include "core/collection_impl.h"

IMSubUser::~IMSubUser() = default;
IMSubGroup::~IMSubGroup() = default;
IMRecentTraderUser::~IMRecentTraderUser() = default;

IMSubUser* IMSubUser::CreateInstance() {
    return zevororeza::detail::createInstance<IMSubUser>([](void* p) { return new (p) IMSubUser; });
}
IMSubGroup* IMSubGroup::CreateInstance() {
    return zevororeza::detail::createInstance<IMSubGroup>([](void* p) { return new (p) IMSubGroup; });
}
IMRecentTraderUser* IMRecentTraderUser::CreateInstance() {
    return zevororeza::detail::createInstance<IMRecentTraderUser>([](void* p) { return new (p) IMRecentTraderUser; });
}

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<IMSubUser>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<IMSubGroup>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<IMRecentTraderUser>;

// All three records are kept in vectors here and none in a list; a ListCollection of one of them
// would need its own line. An explicit instantiation covers the ordinary members, used or not, so
// the record must support every one of them.
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<IMSubUser>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<IMSubGroup>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<IMRecentTraderUser>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<IMSubUserVector>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<IMSubGroupVector>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<IMRecentTraderUserVector>;
