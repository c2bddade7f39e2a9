#include <zevororeza/records/transfer/downloads.h>

#include "core/create_instance.h"

#include "core/collection_impl.h"

CHttpDownloadReq::~CHttpDownloadReq() = default;
CHttpDownloadRsp::~CHttpDownloadRsp() = default;
FileSecurityCheckParam::~FileSecurityCheckParam() = default;
IMTradeImageDownloadResult::~IMTradeImageDownloadResult() = default;
AlbumHandleParam::~AlbumHandleParam() = default;
FlashHandleParam::~FlashHandleParam() = default;
CHelpCenterParam::~CHelpCenterParam() = default;

CHttpDownloadReq* CHttpDownloadReq::CreateInstance() { return zevororeza::detail::createInstance<CHttpDownloadReq>([](void* p) { return new (p) CHttpDownloadReq; }); }
CHttpDownloadRsp* CHttpDownloadRsp::CreateInstance() { return zevororeza::detail::createInstance<CHttpDownloadRsp>([](void* p) { return new (p) CHttpDownloadRsp; }); }
FileSecurityCheckParam* FileSecurityCheckParam::CreateInstance() { return zevororeza::detail::createInstance<FileSecurityCheckParam>([](void* p) { return new (p) FileSecurityCheckParam; }); }
IMTradeImageDownloadResult* IMTradeImageDownloadResult::CreateInstance() { return zevororeza::detail::createInstance<IMTradeImageDownloadResult>([](void* p) { return new (p) IMTradeImageDownloadResult; }); }
AlbumHandleParam* AlbumHandleParam::CreateInstance() { return zevororeza::detail::createInstance<AlbumHandleParam>([](void* p) { return new (p) AlbumHandleParam; }); }
FlashHandleParam* FlashHandleParam::CreateInstance() { return zevororeza::detail::createInstance<FlashHandleParam>([](void* p) { return new (p) FlashHandleParam; }); }
CHelpCenterParam* CHelpCenterParam::CreateInstance() { return zevororeza::detail::createInstance<CHelpCenterParam>([](void* p) { return new (p) CHelpCenterParam; }); }

template class zevororeza::Ptr<CHttpDownloadReq>;
template class zevororeza::Ptr<CHttpDownloadRsp>;
template class zevororeza::Ptr<FileSecurityCheckParam>;
template class zevororeza::Ptr<IMTradeImageDownloadResult>;
template class zevororeza::Ptr<AlbumHandleParam>;
template class zevororeza::Ptr<FlashHandleParam>;
template class zevororeza::Ptr<CHelpCenterParam>;

template class zevororeza::VectorCollection<FileSecurityCheckParam>;

template class zevororeza::Ptr<FileSecurityCheckParamVector>;
