/*
 * Six message classes are given destructors and factories, and the templates over them are emitted
 * here. Each factory names its own class as the type to build, so a call through CSystemMessageEx
 * makes a CSystemMessageEx and not a CSystemMessage.
 */
#include <zevororeza/records/messages/system_messages.h>

#include "core/create_instance.h"

#include "core/collection_impl.h"

CSystemMessage::~CSystemMessage() = default;
CSystemMessageEx::~CSystemMessageEx() = default;
CLocalSystemMessage::~CLocalSystemMessage() = default;
CTribeNotifyMessage::~CTribeNotifyMessage() = default;
CSubscriptionMessage::~CSubscriptionMessage() = default;
CMsgBoxInfo::~CMsgBoxInfo() = default;

// The lambda captures nothing: the address p is all it needs, and the constructor gets no
// arguments, so whatever a message should carry is filled in after creation.
CSystemMessage* CSystemMessage::CreateInstance() {
    return zevororeza::detail::createInstance<CSystemMessage>([](void* p) { return new (p) CSystemMessage; });
}
CSystemMessageEx* CSystemMessageEx::CreateInstance() {
    return zevororeza::detail::createInstance<CSystemMessageEx>([](void* p) { return new (p) CSystemMessageEx; });
}
CLocalSystemMessage* CLocalSystemMessage::CreateInstance() {
    return zevororeza::detail::createInstance<CLocalSystemMessage>([](void* p) { return new (p) CLocalSystemMessage; });
}
CTribeNotifyMessage* CTribeNotifyMessage::CreateInstance() {
    return zevororeza::detail::createInstance<CTribeNotifyMessage>([](void* p) { return new (p) CTribeNotifyMessage; });
}
CSubscriptionMessage* CSubscriptionMessage::CreateInstance() {
    return zevororeza::detail::createInstance<CSubscriptionMessage>(
        [](void* p) { return new (p) CSubscriptionMessage; });
}
CMsgBoxInfo* CMsgBoxInfo::CreateInstance() {
    return zevororeza::detail::createInstance<CMsgBoxInfo>([](void* p) { return new (p) CMsgBoxInfo; });
}

// Instantiation needs the complete class, which the header included first provides.
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CSystemMessage>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CSystemMessageEx>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CLocalSystemMessage>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CTribeNotifyMessage>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CSubscriptionMessage>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CMsgBoxInfo>;

// Only CSystemMessage and CSubscriptionMessage have a collection here; the four others have a Ptr
// alone. Giving one of them a vector takes a VectorCollection line here and a Ptr line for that
// vector below.
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<CSystemMessage>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<CSubscriptionMessage>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CSystemMessageVector>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CSubscriptionMessageVector>;
