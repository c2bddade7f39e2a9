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
//! \file
//! \brief HTTP downloads, file security checks, trade image downloads and album, flash and help centre parameters.
//!
//! Every record here is counted (CZL_ParamImpl): made by its CreateInstance
//! at count 0, or by default-constructing its handle (count 1), and
//! destroyed inside the library by the Release that drops its last
//! reference. A handle, a collection element and a field holding a handle
//! or an interface reference each own one reference.
#pragma once

#include <cstdint>

#include <zevororeza/core/handle.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

//! \brief The request of an HTTP download.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CHttpDownloadReqPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CHttpDownloadReq : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CHttpDownloadReq(const CHttpDownloadReq&) = default;
    CHttpDownloadReq& operator=(const CHttpDownloadReq&) = default;
    ~CHttpDownloadReq() override;
    static CHttpDownloadReq* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    zevororeza::WString m_str3;  //!< wide string, default empty
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    std::uint8_t m_by1 = 0;  //!< 8-bit unsigned, default 0
    std::int32_t m_n2 = 60;  //!< 32-bit signed, default 60
    std::uint8_t m_by2 = 0;  //!< 8-bit unsigned, default 0

protected:
    //! protected: made only through CreateInstance or a handle
    CHttpDownloadReq() = default;
};

//! \brief The response of an HTTP download.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CHttpDownloadRspPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CHttpDownloadRsp : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CHttpDownloadRsp() = default;
    CHttpDownloadRsp(const CHttpDownloadRsp&) = default;
    CHttpDownloadRsp& operator=(const CHttpDownloadRsp&) = default;
    ~CHttpDownloadRsp() override;
    static CHttpDownloadRsp* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    // no default of its own; zeroed
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str3;  //!< wide string, default empty
    zevororeza::WString m_str4;  //!< wide string, default empty
    // no default of their own; zeroed
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    std::uint8_t m_by1 = 0;  //!< 8-bit unsigned, default 0
};

//! \brief A file security check.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! FileSecurityCheckParamPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT FileSecurityCheckParam : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    FileSecurityCheckParam() = default;
    FileSecurityCheckParam(const FileSecurityCheckParam&) = default;
    FileSecurityCheckParam& operator=(const FileSecurityCheckParam&) = default;
    ~FileSecurityCheckParam() override;
    static FileSecurityCheckParam* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    // no default of its own; zeroed
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
};

//! \brief The result of a trade image download.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! IMTradeImageDownloadResultPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT IMTradeImageDownloadResult : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    IMTradeImageDownloadResult() = default;
    IMTradeImageDownloadResult(const IMTradeImageDownloadResult&) = default;
    IMTradeImageDownloadResult& operator=(const IMTradeImageDownloadResult&) = default;
    ~IMTradeImageDownloadResult() override;
    static IMTradeImageDownloadResult* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
};

//! \brief The parameters of an album handle.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! AlbumHandleParamPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT AlbumHandleParam : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    AlbumHandleParam() = default;
    AlbumHandleParam(const AlbumHandleParam&) = default;
    AlbumHandleParam& operator=(const AlbumHandleParam&) = default;
    ~AlbumHandleParam() override;
    static AlbumHandleParam* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
};

//! \brief The parameters of a flash handle.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! FlashHandleParamPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT FlashHandleParam : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    FlashHandleParam() = default;
    FlashHandleParam(const FlashHandleParam&) = default;
    FlashHandleParam& operator=(const FlashHandleParam&) = default;
    ~FlashHandleParam() override;
    static FlashHandleParam* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
};

//! \brief A help centre parameter.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CHelpCenterParamPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CHelpCenterParam : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CHelpCenterParam() = default;
    CHelpCenterParam(const CHelpCenterParam&) = default;
    CHelpCenterParam& operator=(const CHelpCenterParam&) = default;
    ~CHelpCenterParam() override;
    static CHelpCenterParam* CreateInstance();
    //! @}

    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str1;  //!< wide string, default empty
};

// -- handles and collections --------------------------------------------------

//! @{
//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
using CHttpDownloadReqPtr = zevororeza::Ptr<CHttpDownloadReq>;
using CHttpDownloadRspPtr = zevororeza::Ptr<CHttpDownloadRsp>;
using FileSecurityCheckParamPtr = zevororeza::Ptr<FileSecurityCheckParam>;
using IMTradeImageDownloadResultPtr = zevororeza::Ptr<IMTradeImageDownloadResult>;
using AlbumHandleParamPtr = zevororeza::Ptr<AlbumHandleParam>;
using FlashHandleParamPtr = zevororeza::Ptr<FlashHandleParam>;
using CHelpCenterParamPtr = zevororeza::Ptr<CHelpCenterParam>;
//! @}

//! @{
//! collections of this family: counted lists and vectors of handles (zevororeza::ListCollection, zevororeza::VectorCollection)
using FileSecurityCheckParamVector = zevororeza::VectorCollection<FileSecurityCheckParam>;
//! @}

//! @{
//! handles of the collections: each owns one reference on its collection (zevororeza::Ptr)
using FileSecurityCheckParamVectorPtr = zevororeza::Ptr<FileSecurityCheckParamVector>;
//! @}

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CHttpDownloadReq>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CHttpDownloadRsp>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<FileSecurityCheckParam>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<IMTradeImageDownloadResult>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<AlbumHandleParam>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<FlashHandleParam>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CHelpCenterParam>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<FileSecurityCheckParam>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<FileSecurityCheckParamVector>);
