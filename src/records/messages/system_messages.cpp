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

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CSystemMessage>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CSystemMessageEx>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CLocalSystemMessage>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CTribeNotifyMessage>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CSubscriptionMessage>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CMsgBoxInfo>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<CSystemMessage>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<CSubscriptionMessage>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CSystemMessageVector>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CSubscriptionMessageVector>;
