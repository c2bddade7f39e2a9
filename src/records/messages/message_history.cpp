#include <zevororeza/records/messages/message_history.h>

#include "core/collection_impl.h"

DB_MSG::~DB_MSG() = default;
CMessagesInfo::~CMessagesInfo() = default;
COnlineMsgs::~COnlineMsgs() = default;
CDBQuovMemoRcdInfo::~CDBQuovMemoRcdInfo() = default;
CFeed::~CFeed() = default;

DB_MSG* DB_MSG::CreateInstance() { return new DB_MSG; }
CMessagesInfo* CMessagesInfo::CreateInstance() { return new CMessagesInfo; }
COnlineMsgs* COnlineMsgs::CreateInstance() { return new COnlineMsgs; }
CDBQuovMemoRcdInfo* CDBQuovMemoRcdInfo::CreateInstance() { return new CDBQuovMemoRcdInfo; }
CFeed* CFeed::CreateInstance() { return new CFeed; }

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
