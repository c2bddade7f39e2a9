/*
 * Five record classes get their factories and destructors, and their pointers and collections are
 * instantiated here. The kind of collection varies by class, so the instantiation lines below are
 * the place to look before using a record in a list or a vector.
 */
#include <zevororeza/records/messages/message_history.h>

#include "core/create_instance.h"

#include "core/collection_impl.h"

// A declared destructor, even a defaulted one, stops the compiler from adding move operations by
// itself; unless the class declares them, moving a DB_MSG falls back to copying.
DB_MSG::~DB_MSG() = default;
CMessagesInfo::~CMessagesInfo() = default;
COnlineMsgs::~COnlineMsgs() = default;
CDBQuovMemoRcdInfo::~CDBQuovMemoRcdInfo() = default;
CFeed::~CFeed() = default;

DB_MSG* DB_MSG::CreateInstance() {
    return zevororeza::detail::createInstance<DB_MSG>([](void* p) { return new (p) DB_MSG; });
}
CMessagesInfo* CMessagesInfo::CreateInstance() {
    return zevororeza::detail::createInstance<CMessagesInfo>([](void* p) { return new (p) CMessagesInfo; });
}
COnlineMsgs* COnlineMsgs::CreateInstance() {
    return zevororeza::detail::createInstance<COnlineMsgs>([](void* p) { return new (p) COnlineMsgs; });
}
CDBQuovMemoRcdInfo* CDBQuovMemoRcdInfo::CreateInstance() {
    return zevororeza::detail::createInstance<CDBQuovMemoRcdInfo>([](void* p) { return new (p) CDBQuovMemoRcdInfo; });
}
CFeed* CFeed::CreateInstance() {
    return zevororeza::detail::createInstance<CFeed>([](void* p) { return new (p) CFeed; });
}

// A program may hold just one explicit instantiation definition for the same template arguments,
// so these lines must not be repeated in another source.
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<DB_MSG>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CMessagesInfo>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<COnlineMsgs>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CDBQuovMemoRcdInfo>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CFeed>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::ListCollection<COnlineMsgs>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::ListCollection<CDBQuovMemoRcdInfo>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::ListCollection<CFeed>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<DB_MSG>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<CMessagesInfo>;
// The one record here with both kinds: CDBQuovMemoRcdInfo is also in the lists above, and the two
// collections are separate types.
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<CDBQuovMemoRcdInfo>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<COnlineMsgsList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CDBQuovMemoRcdInfoList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CFeedList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<DB_MSGVector>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CMessagesInfoVector>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CDBQuovMemoRcdInfoVector>;
