#include <zevororeza/records/messages/system_messages.h>

#include "core/create_instance.h"

#include "core/collection_impl.h"

CSystemMessage::~CSystemMessage() = default;
CSystemMessageEx::~CSystemMessageEx() = default;
CLocalSystemMessage::~CLocalSystemMessage() = default;
CTribeNotifyMessage::~CTribeNotifyMessage() = default;
CSubscriptionMessage::~CSubscriptionMessage() = default;
CMsgBoxInfo::~CMsgBoxInfo() = default;

CSystemMessage* CSystemMessage::CreateInstance() { return zevororeza::detail::createInstance<CSystemMessage>([](void* p) { return new (p) CSystemMessage; }); }
CSystemMessageEx* CSystemMessageEx::CreateInstance() { return zevororeza::detail::createInstance<CSystemMessageEx>([](void* p) { return new (p) CSystemMessageEx; }); }
CLocalSystemMessage* CLocalSystemMessage::CreateInstance() { return zevororeza::detail::createInstance<CLocalSystemMessage>([](void* p) { return new (p) CLocalSystemMessage; }); }
CTribeNotifyMessage* CTribeNotifyMessage::CreateInstance() { return zevororeza::detail::createInstance<CTribeNotifyMessage>([](void* p) { return new (p) CTribeNotifyMessage; }); }
CSubscriptionMessage* CSubscriptionMessage::CreateInstance() { return zevororeza::detail::createInstance<CSubscriptionMessage>([](void* p) { return new (p) CSubscriptionMessage; }); }
CMsgBoxInfo* CMsgBoxInfo::CreateInstance() { return zevororeza::detail::createInstance<CMsgBoxInfo>([](void* p) { return new (p) CMsgBoxInfo; }); }

template class zevororeza::Ptr<CSystemMessage>;
template class zevororeza::Ptr<CSystemMessageEx>;
template class zevororeza::Ptr<CLocalSystemMessage>;
template class zevororeza::Ptr<CTribeNotifyMessage>;
template class zevororeza::Ptr<CSubscriptionMessage>;
template class zevororeza::Ptr<CMsgBoxInfo>;

template class zevororeza::VectorCollection<CSystemMessage>;
template class zevororeza::VectorCollection<CSubscriptionMessage>;

template class zevororeza::Ptr<CSystemMessageVector>;
template class zevororeza::Ptr<CSubscriptionMessageVector>;
