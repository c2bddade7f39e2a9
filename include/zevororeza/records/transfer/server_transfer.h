// Server file-transfer records: the request, progress, result and cancel
// records of put and get transfers, with their handles.
//
//   CP2SGetFileParamPtr request;          // new record, count 1
//   request->m_str1 = ZTEXT("report.pdf");
//   CP2SGetFileParam copy(*request);      // strings copied by value, count of copy 0
//
// All eight records begin with the same four fields: m_str1, m_str2, m_n1,
// m_str3. None of them gives a scalar a default of its own; the library
// zeroes every scalar. CP2SPutFileProcessParam and CP2SGetFileProcessParam
// hold the same fields but stay distinct classes with distinct handles.
//! \file
//! \brief Server file transfers: request, progress, result and cancel records of put and get transfers.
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
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

//! \brief The request of a put transfer to the server.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CP2SPutFileParamPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CP2SPutFileParam : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CP2SPutFileParam() = default;
    CP2SPutFileParam(const CP2SPutFileParam&) = default;
    CP2SPutFileParam& operator=(const CP2SPutFileParam&) = default;
    ~CP2SPutFileParam() override;
    static CP2SPutFileParam* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    // no default of its own; zeroed
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str3;  //!< wide string, default empty
    zevororeza::WString m_str4;  //!< wide string, default empty
};

//! \brief The request of a get transfer from the server.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CP2SGetFileParamPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CP2SGetFileParam : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CP2SGetFileParam() = default;
    CP2SGetFileParam(const CP2SGetFileParam&) = default;
    CP2SGetFileParam& operator=(const CP2SGetFileParam&) = default;
    ~CP2SGetFileParam() override;
    static CP2SGetFileParam* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    // no default of its own; zeroed
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str3;  //!< wide string, default empty
    zevororeza::WString m_str4;  //!< wide string, default empty
    // no default of its own; zeroed
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str5;  //!< wide string, default empty
    zevororeza::WString m_str6;  //!< wide string, default empty
    zevororeza::WString m_str7;  //!< wide string, default empty
    zevororeza::WString m_str8;  //!< wide string, default empty
    // no default of its own; zeroed
    std::int32_t m_n3 = 0;  //!< 32-bit signed, default 0
};

//! \brief The result of a put transfer.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CP2SPutFileResultParamPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CP2SPutFileResultParam : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CP2SPutFileResultParam() = default;
    CP2SPutFileResultParam(const CP2SPutFileResultParam&) = default;
    CP2SPutFileResultParam& operator=(const CP2SPutFileResultParam&) = default;
    ~CP2SPutFileResultParam() override;
    static CP2SPutFileResultParam* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    // no default of its own; zeroed
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str3;  //!< wide string, default empty
    // no default of its own; zeroed
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str4;  //!< wide string, default empty
    zevororeza::WString m_str5;  //!< wide string, default empty
    zevororeza::WString m_str6;  //!< wide string, default empty
    zevororeza::WString m_str7;  //!< wide string, default empty
    // no default of its own; zeroed
    std::int32_t m_n3 = 0;  //!< 32-bit signed, default 0
    std::uint8_t m_by1 = 0;  //!< 8-bit unsigned, default 0
    std::uint8_t m_by2 = 0;  //!< 8-bit unsigned, default 0
    std::uint8_t m_by3 = 0;  //!< 8-bit unsigned, default 0
    std::uint8_t m_by4 = 0;  //!< 8-bit unsigned, default 0
    std::uint8_t m_by5 = 0;  //!< 8-bit unsigned, default 0
};

//! \brief The result of a get transfer.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CP2SGetFileResultParamPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CP2SGetFileResultParam : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CP2SGetFileResultParam() = default;
    CP2SGetFileResultParam(const CP2SGetFileResultParam&) = default;
    CP2SGetFileResultParam& operator=(const CP2SGetFileResultParam&) = default;
    ~CP2SGetFileResultParam() override;
    static CP2SGetFileResultParam* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    // no default of its own; zeroed
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str3;  //!< wide string, default empty
    // no default of its own; zeroed
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str4;  //!< wide string, default empty
    // no default of its own; zeroed
    std::uint8_t m_by1 = 0;  //!< 8-bit unsigned, default 0
    std::uint8_t m_by2 = 0;  //!< 8-bit unsigned, default 0
    std::uint8_t m_by3 = 0;  //!< 8-bit unsigned, default 0
    std::uint8_t m_by4 = 0;  //!< 8-bit unsigned, default 0
    std::uint8_t m_by5 = 0;  //!< 8-bit unsigned, default 0
    std::uint8_t m_by6 = 0;  //!< 8-bit unsigned, default 0
};

//! \brief The progress of a put transfer.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CP2SPutFileProcessParamPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CP2SPutFileProcessParam : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CP2SPutFileProcessParam() = default;
    CP2SPutFileProcessParam(const CP2SPutFileProcessParam&) = default;
    CP2SPutFileProcessParam& operator=(const CP2SPutFileProcessParam&) = default;
    ~CP2SPutFileProcessParam() override;
    static CP2SPutFileProcessParam* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    // no default of its own; zeroed
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str3;  //!< wide string, default empty
    // no default of their own; zeroed
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n3 = 0;  //!< 32-bit signed, default 0
};

//! \brief The progress of a get transfer.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CP2SGetFileProcessParamPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CP2SGetFileProcessParam : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CP2SGetFileProcessParam() = default;
    CP2SGetFileProcessParam(const CP2SGetFileProcessParam&) = default;
    CP2SGetFileProcessParam& operator=(const CP2SGetFileProcessParam&) = default;
    ~CP2SGetFileProcessParam() override;
    static CP2SGetFileProcessParam* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    // no default of its own; zeroed
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str3;  //!< wide string, default empty
    // no default of their own; zeroed
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n3 = 0;  //!< 32-bit signed, default 0
};

//! \brief The cancellation of a transfer.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CP2SCancelParamPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CP2SCancelParam : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CP2SCancelParam() = default;
    CP2SCancelParam(const CP2SCancelParam&) = default;
    CP2SCancelParam& operator=(const CP2SCancelParam&) = default;
    ~CP2SCancelParam() override;
    static CP2SCancelParam* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    // no default of its own; zeroed
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str3;  //!< wide string, default empty
    // no default of its own; zeroed
    std::uint8_t m_by1 = 0;  //!< 8-bit unsigned, default 0
};

//! \brief The result of a cancellation.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CP2SCancelResultParamPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CP2SCancelResultParam : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CP2SCancelResultParam() = default;
    CP2SCancelResultParam(const CP2SCancelResultParam&) = default;
    CP2SCancelResultParam& operator=(const CP2SCancelResultParam&) = default;
    ~CP2SCancelResultParam() override;
    static CP2SCancelResultParam* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    // no default of its own; zeroed
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    zevororeza::WString m_str3;  //!< wide string, default empty
    // no default of its own; zeroed
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
};

// -- handles ------------------------------------------------------------------

//! @{
//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
using CP2SPutFileParamPtr = zevororeza::Ptr<CP2SPutFileParam>;
using CP2SGetFileParamPtr = zevororeza::Ptr<CP2SGetFileParam>;
using CP2SPutFileResultParamPtr = zevororeza::Ptr<CP2SPutFileResultParam>;
using CP2SGetFileResultParamPtr = zevororeza::Ptr<CP2SGetFileResultParam>;
using CP2SPutFileProcessParamPtr = zevororeza::Ptr<CP2SPutFileProcessParam>;
using CP2SGetFileProcessParamPtr = zevororeza::Ptr<CP2SGetFileProcessParam>;
using CP2SCancelParamPtr = zevororeza::Ptr<CP2SCancelParam>;
using CP2SCancelResultParamPtr = zevororeza::Ptr<CP2SCancelResultParam>;
//! @}

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CP2SPutFileParam>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CP2SGetFileParam>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CP2SPutFileResultParam>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CP2SGetFileResultParam>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CP2SPutFileProcessParam>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CP2SGetFileProcessParam>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CP2SCancelParam>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CP2SCancelResultParam>);
