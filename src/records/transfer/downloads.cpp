/*
 * Keeps in one place the code that makes, holds and destroys seven kinds of counted record. A
 * factory returns its object at count 0, so the caller must give it to a handle or call AddRef
 * before any Release. The Release that brings the count back to 0 then ends in the destructor
 * defined here.
 */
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

// The lambda only constructs in the storage it is handed. Obtaining that storage is
// createInstance's part, so when the allocator reports failure with null the factory returns null
// and no constructor runs at that address.
CHttpDownloadReq* CHttpDownloadReq::CreateInstance() {
    return zevororeza::detail::createInstance<CHttpDownloadReq>([](void* p) { return new (p) CHttpDownloadReq; });
}
CHttpDownloadRsp* CHttpDownloadRsp::CreateInstance() {
    return zevororeza::detail::createInstance<CHttpDownloadRsp>([](void* p) { return new (p) CHttpDownloadRsp; });
}
FileSecurityCheckParam* FileSecurityCheckParam::CreateInstance() {
    return zevororeza::detail::createInstance<FileSecurityCheckParam>(
        [](void* p) { return new (p) FileSecurityCheckParam; });
}
IMTradeImageDownloadResult* IMTradeImageDownloadResult::CreateInstance() {
    return zevororeza::detail::createInstance<IMTradeImageDownloadResult>(
        [](void* p) { return new (p) IMTradeImageDownloadResult; });
}
AlbumHandleParam* AlbumHandleParam::CreateInstance() {
    return zevororeza::detail::createInstance<AlbumHandleParam>([](void* p) { return new (p) AlbumHandleParam; });
}
FlashHandleParam* FlashHandleParam::CreateInstance() {
    return zevororeza::detail::createInstance<FlashHandleParam>([](void* p) { return new (p) FlashHandleParam; });
}
CHelpCenterParam* CHelpCenterParam::CreateInstance() {
    return zevororeza::detail::createInstance<CHelpCenterParam>([](void* p) { return new (p) CHelpCenterParam; });
}

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CHttpDownloadReq>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CHttpDownloadRsp>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<FileSecurityCheckParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<IMTradeImageDownloadResult>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<AlbumHandleParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<FlashHandleParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CHelpCenterParam>;

// An explicit instantiation emits just the members whose definitions are visible at this point, so
// a collection instantiated here needs the template's function bodies included above.
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<FileSecurityCheckParam>;

// The collection is itself a counted object held by a handle, so it needs a handle instantiation
// of its own beside the one for its record.
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<FileSecurityCheckParamVector>;
