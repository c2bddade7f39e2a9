// HTTP download requests and responses, file security checks, trade image
// download results and the album, flash and help centre parameters, with
// their handles and the vector of file security checks.
//
//   CHttpDownloadReqPtr request;          // the only way to a new request: count 1, m_n2 60
//   CHttpDownloadReq copy(*request);      // copying is open to everyone
//   FileSecurityCheckParamPtr check;      // new record, count 1
//   FileSecurityCheckParamVectorPtr checks;
//   checks->push_back(check);             // the vector holds one more: count 2
//
// AlbumHandleParam and IMTradeImageDownloadResult hold the same fields, and
// FlashHandleParam the same field as PaString; each stays a distinct class
// with a distinct handle.
#pragma once

#include <cstdint>

#include <zevororeza/core/handle.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

class ZEVOROREZA_EXPORT CHttpDownloadReq : public CZL_ParamImpl {
public:
    CHttpDownloadReq(const CHttpDownloadReq&) = default;
    CHttpDownloadReq& operator=(const CHttpDownloadReq&) = default;
    ~CHttpDownloadReq() override;
    static CHttpDownloadReq* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    std::int32_t m_n1 = 0;
    std::uint8_t m_by1 = 0;
    std::int32_t m_n2 = 60;
    std::uint8_t m_by2 = 0;

protected:
    CHttpDownloadReq() = default;
};

class ZEVOROREZA_EXPORT CHttpDownloadRsp : public CZL_ParamImpl {
public:
    CHttpDownloadRsp() = default;
    CHttpDownloadRsp(const CHttpDownloadRsp&) = default;
    CHttpDownloadRsp& operator=(const CHttpDownloadRsp&) = default;
    ~CHttpDownloadRsp() override;
    static CHttpDownloadRsp* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::int32_t m_n1 = 0;  // no default of its own; zeroed
    zevororeza::WString m_str3;
    zevororeza::WString m_str4;
    std::int32_t m_n2 = 0;   // no default of its own; zeroed
    std::uint8_t m_by1 = 0;  // no default of its own; zeroed
};

class ZEVOROREZA_EXPORT FileSecurityCheckParam : public CZL_ParamImpl {
public:
    FileSecurityCheckParam() = default;
    FileSecurityCheckParam(const FileSecurityCheckParam&) = default;
    FileSecurityCheckParam& operator=(const FileSecurityCheckParam&) = default;
    ~FileSecurityCheckParam() override;
    static FileSecurityCheckParam* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::int32_t m_n1 = 0;  // no default of its own; zeroed
};

class ZEVOROREZA_EXPORT IMTradeImageDownloadResult : public CZL_ParamImpl {
public:
    IMTradeImageDownloadResult() = default;
    IMTradeImageDownloadResult(const IMTradeImageDownloadResult&) = default;
    IMTradeImageDownloadResult& operator=(const IMTradeImageDownloadResult&) = default;
    ~IMTradeImageDownloadResult() override;
    static IMTradeImageDownloadResult* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
};

class ZEVOROREZA_EXPORT AlbumHandleParam : public CZL_ParamImpl {
public:
    AlbumHandleParam() = default;
    AlbumHandleParam(const AlbumHandleParam&) = default;
    AlbumHandleParam& operator=(const AlbumHandleParam&) = default;
    ~AlbumHandleParam() override;
    static AlbumHandleParam* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
};

class ZEVOROREZA_EXPORT FlashHandleParam : public CZL_ParamImpl {
public:
    FlashHandleParam() = default;
    FlashHandleParam(const FlashHandleParam&) = default;
    FlashHandleParam& operator=(const FlashHandleParam&) = default;
    ~FlashHandleParam() override;
    static FlashHandleParam* CreateInstance();

    zevororeza::WString m_str1;
};

class ZEVOROREZA_EXPORT CHelpCenterParam : public CZL_ParamImpl {
public:
    CHelpCenterParam() = default;
    CHelpCenterParam(const CHelpCenterParam&) = default;
    CHelpCenterParam& operator=(const CHelpCenterParam&) = default;
    ~CHelpCenterParam() override;
    static CHelpCenterParam* CreateInstance();

    std::int32_t m_n1 = 0;
    zevororeza::WString m_str1;
};

// -- handles and collections --------------------------------------------------

using CHttpDownloadReqPtr = zevororeza::Ptr<CHttpDownloadReq>;
using CHttpDownloadRspPtr = zevororeza::Ptr<CHttpDownloadRsp>;
using FileSecurityCheckParamPtr = zevororeza::Ptr<FileSecurityCheckParam>;
using IMTradeImageDownloadResultPtr = zevororeza::Ptr<IMTradeImageDownloadResult>;
using AlbumHandleParamPtr = zevororeza::Ptr<AlbumHandleParam>;
using FlashHandleParamPtr = zevororeza::Ptr<FlashHandleParam>;
using CHelpCenterParamPtr = zevororeza::Ptr<CHelpCenterParam>;

using FileSecurityCheckParamVector = zevororeza::VectorCollection<FileSecurityCheckParam>;

using FileSecurityCheckParamVectorPtr = zevororeza::Ptr<FileSecurityCheckParamVector>;

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CHttpDownloadReq>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CHttpDownloadRsp>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<FileSecurityCheckParam>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<IMTradeImageDownloadResult>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<AlbumHandleParam>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<FlashHandleParam>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CHelpCenterParam>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<FileSecurityCheckParam>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<FileSecurityCheckParamVector>);
