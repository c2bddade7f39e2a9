#include <zevororeza/records/messages/message_history.h>

#include "core/create_instance.h"

#include "core/collection_impl.h"

DB_MSG::~DB_MSG() = default;
CMessagesInfo::~CMessagesInfo() = default;
COnlineMsgs::~COnlineMsgs() = default;
CDBQuovMemoRcdInfo::~CDBQuovMemoRcdInfo() = default;
CFeed::~CFeed() = default;

DB_MSG* DB_MSG::CreateInstance() { return zevororeza::detail::createInstance<DB_MSG>([](void* p) { return new (p) DB_MSG; }); }
CMessagesInfo* CMessagesInfo::CreateInstance() { return zevororeza::detail::createInstance<CMessagesInfo>([](void* p) { return new (p) CMessagesInfo; }); }
COnlineMsgs* COnlineMsgs::CreateInstance() { return zevororeza::detail::createInstance<COnlineMsgs>([](void* p) { return new (p) COnlineMsgs; }); }
CDBQuovMemoRcdInfo* CDBQuovMemoRcdInfo::CreateInstance() { return zevororeza::detail::createInstance<CDBQuovMemoRcdInfo>([](void* p) { return new (p) CDBQuovMemoRcdInfo; }); }
CFeed* CFeed::CreateInstance() { return zevororeza::detail::createInstance<CFeed>([](void* p) { return new (p) CFeed; }); }

template class zevororeza::Ptr<DB_MSG>;
template class zevororeza::Ptr<CMessagesInfo>;
template class zevororeza::Ptr<COnlineMsgs>;
template class zevororeza::Ptr<CDBQuovMemoRcdInfo>;
template class zevororeza::Ptr<CFeed>;

template class zevororeza::ListCollection<COnlineMsgs>;
template class zevororeza::ListCollection<CDBQuovMemoRcdInfo>;
template class zevororeza::ListCollection<CFeed>;
template class zevororeza::VectorCollection<DB_MSG>;
template class zevororeza::VectorCollection<CMessagesInfo>;
template class zevororeza::VectorCollection<CDBQuovMemoRcdInfo>;

template class zevororeza::Ptr<COnlineMsgsList>;
template class zevororeza::Ptr<CDBQuovMemoRcdInfoList>;
template class zevororeza::Ptr<CFeedList>;
template class zevororeza::Ptr<DB_MSGVector>;
template class zevororeza::Ptr<CMessagesInfoVector>;
template class zevororeza::Ptr<CDBQuovMemoRcdInfoVector>;
