//! \file
//! \brief HTTP downloads, file security checks, trade image downloads and album, flash and help centre parameters.
//!
//! \defgroup downloads Downloads, file checks and media parameters
//! \ingroup records
//!
//! \code
//! CHttpDownloadReqPtr request;          // the only way to a new request: count 1, m_n2 60
//! CHttpDownloadReq copy(*request);      // copying is open to everyone
//! FileSecurityCheckParamPtr check;      // new record, count 1
//! FileSecurityCheckParamVectorPtr checks;
//! checks->push_back(check);             // the vector holds one more: count 2
//! \endcode
//!
//! AlbumHandleParam and IMTradeImageDownloadResult hold the same fields, and
//! FlashHandleParam the same field as PaString; each stays a distinct class
//! with a distinct handle.
//!
//! The default constructor of CHttpDownloadReq is protected: that record is
//! made only through CreateInstance or a handle. Some numbers have no default
//! of their own and are zeroed like the others: m_n1, m_n2 and m_by1 of
//! CHttpDownloadRsp; m_n1 of FileSecurityCheckParam.
#pragma once

#include <cstdint>
#include <tuple>

#include <zevororeza/core/class_list.h>
#include <zevororeza/core/handle.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/record_fields.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

ZEVOROREZA_BEGIN_DECLARATIONS

//! \addtogroup downloads
//! @{

//! \brief The request of an HTTP download.
class ZEVOROREZA_EXPORT CHttpDownloadReq : public CZL_ParamImpl {
public:
    //! every field copied; the copy starts at count 0
    CHttpDownloadReq(const CHttpDownloadReq&) = default;
    //! every field copied; the target keeps its count
    CHttpDownloadReq& operator=(const CHttpDownloadReq&) = default;
    //! run by the last Release, inside the library
    ~CHttpDownloadReq() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CHttpDownloadReq* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    std::int32_t m_n1 = 0;
    std::uint8_t m_by1 = 0;
    std::int32_t m_n2 = 60;  //!< default 60, not 0
    std::uint8_t m_by2 = 0;

protected:
    //! protected: made only through CreateInstance or a handle
    CHttpDownloadReq() = default;
};

//! the fields of CHttpDownloadReq, in layout order
template <>
struct zevororeza::RecordFields<CHttpDownloadReq> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CHttpDownloadReq;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_str3", &R::m_str3),
                               field("m_n1", &R::m_n1), field("m_by1", &R::m_by1), field("m_n2", &R::m_n2),
                               field("m_by2", &R::m_by2));
    }
};

//! \brief The response of an HTTP download.
class ZEVOROREZA_EXPORT CHttpDownloadRsp : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    CHttpDownloadRsp() = default;
    //! every field copied; the copy starts at count 0
    CHttpDownloadRsp(const CHttpDownloadRsp&) = default;
    //! every field copied; the target keeps its count
    CHttpDownloadRsp& operator=(const CHttpDownloadRsp&) = default;
    //! run by the last Release, inside the library
    ~CHttpDownloadRsp() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CHttpDownloadRsp* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::int32_t m_n1 = 0;
    zevororeza::WString m_str3;
    zevororeza::WString m_str4;
    std::int32_t m_n2 = 0;
    std::uint8_t m_by1 = 0;
};

//! the fields of CHttpDownloadRsp, in layout order
template <>
struct zevororeza::RecordFields<CHttpDownloadRsp> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CHttpDownloadRsp;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_n1", &R::m_n1),
                               field("m_str3", &R::m_str3), field("m_str4", &R::m_str4), field("m_n2", &R::m_n2),
                               field("m_by1", &R::m_by1));
    }
};

//! \brief A file security check.
class ZEVOROREZA_EXPORT FileSecurityCheckParam : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    FileSecurityCheckParam() = default;
    //! every field copied; the copy starts at count 0
    FileSecurityCheckParam(const FileSecurityCheckParam&) = default;
    //! every field copied; the target keeps its count
    FileSecurityCheckParam& operator=(const FileSecurityCheckParam&) = default;
    //! run by the last Release, inside the library
    ~FileSecurityCheckParam() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static FileSecurityCheckParam* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::int32_t m_n1 = 0;
};

//! the fields of FileSecurityCheckParam, in layout order
template <>
struct zevororeza::RecordFields<FileSecurityCheckParam> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = FileSecurityCheckParam;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_n1", &R::m_n1));
    }
};

//! \brief The result of a trade image download.
class ZEVOROREZA_EXPORT IMTradeImageDownloadResult : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    IMTradeImageDownloadResult() = default;
    //! every field copied; the copy starts at count 0
    IMTradeImageDownloadResult(const IMTradeImageDownloadResult&) = default;
    //! every field copied; the target keeps its count
    IMTradeImageDownloadResult& operator=(const IMTradeImageDownloadResult&) = default;
    //! run by the last Release, inside the library
    ~IMTradeImageDownloadResult() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static IMTradeImageDownloadResult* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
};

//! the fields of IMTradeImageDownloadResult, in layout order
template <>
struct zevororeza::RecordFields<IMTradeImageDownloadResult> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = IMTradeImageDownloadResult;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2));
    }
};

//! \brief The parameters of an album handle.
class ZEVOROREZA_EXPORT AlbumHandleParam : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    AlbumHandleParam() = default;
    //! every field copied; the copy starts at count 0
    AlbumHandleParam(const AlbumHandleParam&) = default;
    //! every field copied; the target keeps its count
    AlbumHandleParam& operator=(const AlbumHandleParam&) = default;
    //! run by the last Release, inside the library
    ~AlbumHandleParam() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static AlbumHandleParam* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
};

//! the fields of AlbumHandleParam, in layout order
template <>
struct zevororeza::RecordFields<AlbumHandleParam> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = AlbumHandleParam;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2));
    }
};

//! \brief The parameters of a flash handle.
class ZEVOROREZA_EXPORT FlashHandleParam : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    FlashHandleParam() = default;
    //! every field copied; the copy starts at count 0
    FlashHandleParam(const FlashHandleParam&) = default;
    //! every field copied; the target keeps its count
    FlashHandleParam& operator=(const FlashHandleParam&) = default;
    //! run by the last Release, inside the library
    ~FlashHandleParam() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static FlashHandleParam* CreateInstance();

    zevororeza::WString m_str1;
};

//! the fields of FlashHandleParam, in layout order
template <>
struct zevororeza::RecordFields<FlashHandleParam> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = FlashHandleParam;
        return std::make_tuple(field("m_str1", &R::m_str1));
    }
};

//! \brief A help centre parameter.
class ZEVOROREZA_EXPORT CHelpCenterParam : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    CHelpCenterParam() = default;
    //! every field copied; the copy starts at count 0
    CHelpCenterParam(const CHelpCenterParam&) = default;
    //! every field copied; the target keeps its count
    CHelpCenterParam& operator=(const CHelpCenterParam&) = default;
    //! run by the last Release, inside the library
    ~CHelpCenterParam() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CHelpCenterParam* CreateInstance();

    std::int32_t m_n1 = 0;
    zevororeza::WString m_str1;
};

//! the fields of CHelpCenterParam, in layout order
template <>
struct zevororeza::RecordFields<CHelpCenterParam> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CHelpCenterParam;
        return std::make_tuple(field("m_n1", &R::m_n1), field("m_str1", &R::m_str1));
    }
};

//! @}

// -- handles and collections --------------------------------------------------

//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
//! @{
using CHttpDownloadReqPtr = zevororeza::Ptr<CHttpDownloadReq>;
using CHttpDownloadRspPtr = zevororeza::Ptr<CHttpDownloadRsp>;
using FileSecurityCheckParamPtr = zevororeza::Ptr<FileSecurityCheckParam>;
using IMTradeImageDownloadResultPtr = zevororeza::Ptr<IMTradeImageDownloadResult>;
using AlbumHandleParamPtr = zevororeza::Ptr<AlbumHandleParam>;
using FlashHandleParamPtr = zevororeza::Ptr<FlashHandleParam>;
using CHelpCenterParamPtr = zevororeza::Ptr<CHelpCenterParam>;
//! @}

//! collections of this family: counted lists and vectors of handles (zevororeza::ListCollection, zevororeza::VectorCollection)
//! @{
using FileSecurityCheckParamVector = zevororeza::VectorCollection<FileSecurityCheckParam>;
//! @}

//! handles of the collections: each owns one reference on its collection (zevororeza::Ptr)
//! @{
using FileSecurityCheckParamVectorPtr = zevororeza::Ptr<FileSecurityCheckParamVector>;
//! @}

// -- the class list ----------------------------------------------------------

//! the classes of this family, each named once: its records, and the elements
//! of its list and vector collections (core/class_list.h)
//! @{
// clang-format off
#define ZEVOROREZA_DOWNLOADS_RECORDS(X) \
    X(CHttpDownloadReq) X(CHttpDownloadRsp) X(FileSecurityCheckParam) X(IMTradeImageDownloadResult) \
    X(AlbumHandleParam) X(FlashHandleParam) X(CHelpCenterParam)
#define ZEVOROREZA_DOWNLOADS_LISTS(X)
#define ZEVOROREZA_DOWNLOADS_VECTORS(X) X(FileSecurityCheckParam)
// clang-format on
//! @}

ZEVOROREZA_DOWNLOADS_RECORDS(ZEVOROREZA_EXTERN_HANDLE)
ZEVOROREZA_DOWNLOADS_LISTS(ZEVOROREZA_EXTERN_LIST)
ZEVOROREZA_DOWNLOADS_VECTORS(ZEVOROREZA_EXTERN_VECTOR)

ZEVOROREZA_END_DECLARATIONS
