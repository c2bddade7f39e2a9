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
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<CDBQuovMemoRcdInfo>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<COnlineMsgsList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CDBQuovMemoRcdInfoList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CFeedList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<DB_MSGVector>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CMessagesInfoVector>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CDBQuovMemoRcdInfoVector>;
