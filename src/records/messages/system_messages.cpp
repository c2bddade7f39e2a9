#include <zevororeza/records/messages/system_messages.h>

#include "core/collection_impl.h"

CSystemMessage::~CSystemMessage() = default;
CSystemMessageEx::~CSystemMessageEx() = default;
CLocalSystemMessage::~CLocalSystemMessage() = default;
CTribeNotifyMessage::~CTribeNotifyMessage() = default;
CSubscriptionMessage::~CSubscriptionMessage() = default;
CMsgBoxInfo::~CMsgBoxInfo() = default;

CSystemMessage* CSystemMessage::CreateInstance() { return new CSystemMessage; }
CSystemMessageEx* CSystemMessageEx::CreateInstance() { return new CSystemMessageEx; }
CLocalSystemMessage* CLocalSystemMessage::CreateInstance() { return new CLocalSystemMessage; }
CTribeNotifyMessage* CTribeNotifyMessage::CreateInstance() { return new CTribeNotifyMessage; }
CSubscriptionMessage* CSubscriptionMessage::CreateInstance() { return new CSubscriptionMessage; }
CMsgBoxInfo* CMsgBoxInfo::CreateInstance() { return new CMsgBoxInfo; }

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
