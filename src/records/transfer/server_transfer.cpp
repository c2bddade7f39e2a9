#include <zevororeza/records/transfer/server_transfer.h>

CP2SPutFileParam::~CP2SPutFileParam() = default;
CP2SGetFileParam::~CP2SGetFileParam() = default;
CP2SPutFileResultParam::~CP2SPutFileResultParam() = default;
CP2SGetFileResultParam::~CP2SGetFileResultParam() = default;
CP2SPutFileProcessParam::~CP2SPutFileProcessParam() = default;
CP2SGetFileProcessParam::~CP2SGetFileProcessParam() = default;
CP2SCancelParam::~CP2SCancelParam() = default;
CP2SCancelResultParam::~CP2SCancelResultParam() = default;

CP2SPutFileParam* CP2SPutFileParam::CreateInstance() { return new CP2SPutFileParam; }
CP2SGetFileParam* CP2SGetFileParam::CreateInstance() { return new CP2SGetFileParam; }
CP2SPutFileResultParam* CP2SPutFileResultParam::CreateInstance() { return new CP2SPutFileResultParam; }
CP2SGetFileResultParam* CP2SGetFileResultParam::CreateInstance() { return new CP2SGetFileResultParam; }
CP2SPutFileProcessParam* CP2SPutFileProcessParam::CreateInstance() { return new CP2SPutFileProcessParam; }
CP2SGetFileProcessParam* CP2SGetFileProcessParam::CreateInstance() { return new CP2SGetFileProcessParam; }
CP2SCancelParam* CP2SCancelParam::CreateInstance() { return new CP2SCancelParam; }
CP2SCancelResultParam* CP2SCancelResultParam::CreateInstance() { return new CP2SCancelResultParam; }

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CP2SPutFileParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CP2SGetFileParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CP2SPutFileResultParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CP2SGetFileResultParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CP2SPutFileProcessParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CP2SGetFileProcessParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CP2SCancelParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CP2SCancelResultParam>;
