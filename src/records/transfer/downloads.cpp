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

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CHttpDownloadReq>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CHttpDownloadRsp>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<FileSecurityCheckParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<IMTradeImageDownloadResult>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<AlbumHandleParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<FlashHandleParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CHelpCenterParam>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<FileSecurityCheckParam>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<FileSecurityCheckParamVector>;
