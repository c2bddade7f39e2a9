#include <zevororeza/records/contacts/sub_accounts.h>

#include "core/collection_impl.h"

IMSubUser::~IMSubUser() = default;
IMSubGroup::~IMSubGroup() = default;
IMRecentTraderUser::~IMRecentTraderUser() = default;

IMSubUser* IMSubUser::CreateInstance() { return new IMSubUser; }
IMSubGroup* IMSubGroup::CreateInstance() { return new IMSubGroup; }
IMRecentTraderUser* IMRecentTraderUser::CreateInstance() { return new IMRecentTraderUser; }

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<IMSubUser>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<IMSubGroup>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<IMRecentTraderUser>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<IMSubUser>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<IMSubGroup>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<IMRecentTraderUser>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<IMSubUserVector>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<IMSubGroupVector>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<IMRecentTraderUserVector>;
