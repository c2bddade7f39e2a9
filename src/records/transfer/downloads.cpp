#include <zevororeza/records/transfer/downloads.h>

#include "core/collection_impl.h"

CHttpDownloadReq::~CHttpDownloadReq() = default;
CHttpDownloadRsp::~CHttpDownloadRsp() = default;
FileSecurityCheckParam::~FileSecurityCheckParam() = default;
IMTradeImageDownloadResult::~IMTradeImageDownloadResult() = default;
AlbumHandleParam::~AlbumHandleParam() = default;
FlashHandleParam::~FlashHandleParam() = default;
CHelpCenterParam::~CHelpCenterParam() = default;

CHttpDownloadReq* CHttpDownloadReq::CreateInstance() { return new CHttpDownloadReq; }
CHttpDownloadRsp* CHttpDownloadRsp::CreateInstance() { return new CHttpDownloadRsp; }
FileSecurityCheckParam* FileSecurityCheckParam::CreateInstance() { return new FileSecurityCheckParam; }
IMTradeImageDownloadResult* IMTradeImageDownloadResult::CreateInstance() { return new IMTradeImageDownloadResult; }
AlbumHandleParam* AlbumHandleParam::CreateInstance() { return new AlbumHandleParam; }
FlashHandleParam* FlashHandleParam::CreateInstance() { return new FlashHandleParam; }
CHelpCenterParam* CHelpCenterParam::CreateInstance() { return new CHelpCenterParam; }

template class zevororeza::Ptr<CHttpDownloadReq>;
template class zevororeza::Ptr<CHttpDownloadRsp>;
template class zevororeza::Ptr<FileSecurityCheckParam>;
template class zevororeza::Ptr<IMTradeImageDownloadResult>;
template class zevororeza::Ptr<AlbumHandleParam>;
template class zevororeza::Ptr<FlashHandleParam>;
template class zevororeza::Ptr<CHelpCenterParam>;

template class zevororeza::VectorCollection<FileSecurityCheckParam>;

template class zevororeza::Ptr<FileSecurityCheckParamVector>;
