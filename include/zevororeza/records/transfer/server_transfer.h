//! \file
//! \brief Server file transfers: request, progress, result and cancel records of put and get transfers.
//!
//! \defgroup server_transfer Server file-transfer records
//! \ingroup records
//!
//! \code
//! CP2SGetFileParamPtr request;          // new record, count 1
//! request->m_str1 = ZTEXT("report.pdf");
//! CP2SGetFileParam copy(*request);      // strings copied by value, count of copy 0
//! \endcode
//!
//! All eight records begin with the same four fields: m_str1, m_str2, m_n1,
//! m_str3. None of them gives a scalar a default of its own; the library
//! zeroes every scalar. CP2SPutFileProcessParam and CP2SGetFileProcessParam
//! hold the same fields but stay distinct classes with distinct handles.
#pragma once

#include <cstdint>
#include <tuple>

#include <zevororeza/core/class_list.h>
#include <zevororeza/core/handle.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/record_fields.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

ZEVOROREZA_BEGIN_DECLARATIONS

//! \addtogroup server_transfer
//! @{

//! \brief The request of a put transfer to the server.
class ZEVOROREZA_EXPORT CP2SPutFileParam : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    CP2SPutFileParam() = default;
    //! every field copied; the copy starts at count 0
    CP2SPutFileParam(const CP2SPutFileParam&) = default;
    //! every field copied; the target keeps its count
    CP2SPutFileParam& operator=(const CP2SPutFileParam&) = default;
    //! run by the last Release, inside the library
    ~CP2SPutFileParam() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CP2SPutFileParam* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::int32_t m_n1 = 0;
    zevororeza::WString m_str3;
    zevororeza::WString m_str4;
};

//! the fields of CP2SPutFileParam, in layout order
template <>
struct zevororeza::RecordFields<CP2SPutFileParam> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CP2SPutFileParam;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_n1", &R::m_n1),
                               field("m_str3", &R::m_str3), field("m_str4", &R::m_str4));
    }
};

//! \brief The request of a get transfer from the server.
class ZEVOROREZA_EXPORT CP2SGetFileParam : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    CP2SGetFileParam() = default;
    //! every field copied; the copy starts at count 0
    CP2SGetFileParam(const CP2SGetFileParam&) = default;
    //! every field copied; the target keeps its count
    CP2SGetFileParam& operator=(const CP2SGetFileParam&) = default;
    //! run by the last Release, inside the library
    ~CP2SGetFileParam() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CP2SGetFileParam* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::int32_t m_n1 = 0;
    zevororeza::WString m_str3;
    zevororeza::WString m_str4;
    std::int32_t m_n2 = 0;
    zevororeza::WString m_str5;
    zevororeza::WString m_str6;
    zevororeza::WString m_str7;
    zevororeza::WString m_str8;
    std::int32_t m_n3 = 0;
};

//! the fields of CP2SGetFileParam, in layout order
template <>
struct zevororeza::RecordFields<CP2SGetFileParam> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CP2SGetFileParam;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_n1", &R::m_n1),
                               field("m_str3", &R::m_str3), field("m_str4", &R::m_str4), field("m_n2", &R::m_n2),
                               field("m_str5", &R::m_str5), field("m_str6", &R::m_str6), field("m_str7", &R::m_str7),
                               field("m_str8", &R::m_str8), field("m_n3", &R::m_n3));
    }
};

//! \brief The result of a put transfer.
class ZEVOROREZA_EXPORT CP2SPutFileResultParam : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    CP2SPutFileResultParam() = default;
    //! every field copied; the copy starts at count 0
    CP2SPutFileResultParam(const CP2SPutFileResultParam&) = default;
    //! every field copied; the target keeps its count
    CP2SPutFileResultParam& operator=(const CP2SPutFileResultParam&) = default;
    //! run by the last Release, inside the library
    ~CP2SPutFileResultParam() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CP2SPutFileResultParam* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::int32_t m_n1 = 0;
    zevororeza::WString m_str3;
    std::int32_t m_n2 = 0;
    zevororeza::WString m_str4;
    zevororeza::WString m_str5;
    zevororeza::WString m_str6;
    zevororeza::WString m_str7;
    std::int32_t m_n3 = 0;
    std::uint8_t m_by1 = 0;
    std::uint8_t m_by2 = 0;
    std::uint8_t m_by3 = 0;
    std::uint8_t m_by4 = 0;
    std::uint8_t m_by5 = 0;
};

//! the fields of CP2SPutFileResultParam, in layout order
template <>
struct zevororeza::RecordFields<CP2SPutFileResultParam> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CP2SPutFileResultParam;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_n1", &R::m_n1),
                               field("m_str3", &R::m_str3), field("m_n2", &R::m_n2), field("m_str4", &R::m_str4),
                               field("m_str5", &R::m_str5), field("m_str6", &R::m_str6), field("m_str7", &R::m_str7),
                               field("m_n3", &R::m_n3), field("m_by1", &R::m_by1), field("m_by2", &R::m_by2),
                               field("m_by3", &R::m_by3), field("m_by4", &R::m_by4), field("m_by5", &R::m_by5));
    }
};

//! \brief The result of a get transfer.
class ZEVOROREZA_EXPORT CP2SGetFileResultParam : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    CP2SGetFileResultParam() = default;
    //! every field copied; the copy starts at count 0
    CP2SGetFileResultParam(const CP2SGetFileResultParam&) = default;
    //! every field copied; the target keeps its count
    CP2SGetFileResultParam& operator=(const CP2SGetFileResultParam&) = default;
    //! run by the last Release, inside the library
    ~CP2SGetFileResultParam() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CP2SGetFileResultParam* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::int32_t m_n1 = 0;
    zevororeza::WString m_str3;
    std::int32_t m_n2 = 0;
    zevororeza::WString m_str4;
    std::uint8_t m_by1 = 0;
    std::uint8_t m_by2 = 0;
    std::uint8_t m_by3 = 0;
    std::uint8_t m_by4 = 0;
    std::uint8_t m_by5 = 0;
    std::uint8_t m_by6 = 0;
};

//! the fields of CP2SGetFileResultParam, in layout order
template <>
struct zevororeza::RecordFields<CP2SGetFileResultParam> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CP2SGetFileResultParam;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_n1", &R::m_n1),
                               field("m_str3", &R::m_str3), field("m_n2", &R::m_n2), field("m_str4", &R::m_str4),
                               field("m_by1", &R::m_by1), field("m_by2", &R::m_by2), field("m_by3", &R::m_by3),
                               field("m_by4", &R::m_by4), field("m_by5", &R::m_by5), field("m_by6", &R::m_by6));
    }
};

//! \brief The progress of a put transfer.
class ZEVOROREZA_EXPORT CP2SPutFileProcessParam : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    CP2SPutFileProcessParam() = default;
    //! every field copied; the copy starts at count 0
    CP2SPutFileProcessParam(const CP2SPutFileProcessParam&) = default;
    //! every field copied; the target keeps its count
    CP2SPutFileProcessParam& operator=(const CP2SPutFileProcessParam&) = default;
    //! run by the last Release, inside the library
    ~CP2SPutFileProcessParam() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CP2SPutFileProcessParam* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::int32_t m_n1 = 0;
    zevororeza::WString m_str3;
    std::int32_t m_n2 = 0;
    std::int32_t m_n3 = 0;
};

//! the fields of CP2SPutFileProcessParam, in layout order
template <>
struct zevororeza::RecordFields<CP2SPutFileProcessParam> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CP2SPutFileProcessParam;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_n1", &R::m_n1),
                               field("m_str3", &R::m_str3), field("m_n2", &R::m_n2), field("m_n3", &R::m_n3));
    }
};

//! \brief The progress of a get transfer.
class ZEVOROREZA_EXPORT CP2SGetFileProcessParam : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    CP2SGetFileProcessParam() = default;
    //! every field copied; the copy starts at count 0
    CP2SGetFileProcessParam(const CP2SGetFileProcessParam&) = default;
    //! every field copied; the target keeps its count
    CP2SGetFileProcessParam& operator=(const CP2SGetFileProcessParam&) = default;
    //! run by the last Release, inside the library
    ~CP2SGetFileProcessParam() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CP2SGetFileProcessParam* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::int32_t m_n1 = 0;
    zevororeza::WString m_str3;
    std::int32_t m_n2 = 0;
    std::int32_t m_n3 = 0;
};

//! the fields of CP2SGetFileProcessParam, in layout order
template <>
struct zevororeza::RecordFields<CP2SGetFileProcessParam> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CP2SGetFileProcessParam;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_n1", &R::m_n1),
                               field("m_str3", &R::m_str3), field("m_n2", &R::m_n2), field("m_n3", &R::m_n3));
    }
};

//! \brief The cancellation of a transfer.
class ZEVOROREZA_EXPORT CP2SCancelParam : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    CP2SCancelParam() = default;
    //! every field copied; the copy starts at count 0
    CP2SCancelParam(const CP2SCancelParam&) = default;
    //! every field copied; the target keeps its count
    CP2SCancelParam& operator=(const CP2SCancelParam&) = default;
    //! run by the last Release, inside the library
    ~CP2SCancelParam() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CP2SCancelParam* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::int32_t m_n1 = 0;
    zevororeza::WString m_str3;
    std::uint8_t m_by1 = 0;
};

//! the fields of CP2SCancelParam, in layout order
template <>
struct zevororeza::RecordFields<CP2SCancelParam> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CP2SCancelParam;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_n1", &R::m_n1),
                               field("m_str3", &R::m_str3), field("m_by1", &R::m_by1));
    }
};

//! \brief The result of a cancellation.
class ZEVOROREZA_EXPORT CP2SCancelResultParam : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    CP2SCancelResultParam() = default;
    //! every field copied; the copy starts at count 0
    CP2SCancelResultParam(const CP2SCancelResultParam&) = default;
    //! every field copied; the target keeps its count
    CP2SCancelResultParam& operator=(const CP2SCancelResultParam&) = default;
    //! run by the last Release, inside the library
    ~CP2SCancelResultParam() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CP2SCancelResultParam* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::int32_t m_n1 = 0;
    zevororeza::WString m_str3;
    std::int32_t m_n2 = 0;
};

//! the fields of CP2SCancelResultParam, in layout order
template <>
struct zevororeza::RecordFields<CP2SCancelResultParam> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CP2SCancelResultParam;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_n1", &R::m_n1),
                               field("m_str3", &R::m_str3), field("m_n2", &R::m_n2));
    }
};

//! @}

// -- handles ------------------------------------------------------------------

//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
//! @{
using CP2SPutFileParamPtr = zevororeza::Ptr<CP2SPutFileParam>;
using CP2SGetFileParamPtr = zevororeza::Ptr<CP2SGetFileParam>;
using CP2SPutFileResultParamPtr = zevororeza::Ptr<CP2SPutFileResultParam>;
using CP2SGetFileResultParamPtr = zevororeza::Ptr<CP2SGetFileResultParam>;
using CP2SPutFileProcessParamPtr = zevororeza::Ptr<CP2SPutFileProcessParam>;
using CP2SGetFileProcessParamPtr = zevororeza::Ptr<CP2SGetFileProcessParam>;
using CP2SCancelParamPtr = zevororeza::Ptr<CP2SCancelParam>;
using CP2SCancelResultParamPtr = zevororeza::Ptr<CP2SCancelResultParam>;
//! @}

// -- the class list ----------------------------------------------------------

//! the classes of this family, each named once: its records, and the elements
//! of its list and vector collections (core/class_list.h)
//! @{
// clang-format off
#define ZEVOROREZA_SERVER_TRANSFER_RECORDS(X) \
    X(CP2SPutFileParam) X(CP2SGetFileParam) X(CP2SPutFileResultParam) X(CP2SGetFileResultParam) \
    X(CP2SPutFileProcessParam) X(CP2SGetFileProcessParam) X(CP2SCancelParam) X(CP2SCancelResultParam)
#define ZEVOROREZA_SERVER_TRANSFER_LISTS(X)
#define ZEVOROREZA_SERVER_TRANSFER_VECTORS(X)
// clang-format on
//! @}

ZEVOROREZA_SERVER_TRANSFER_RECORDS(ZEVOROREZA_EXTERN_HANDLE)
ZEVOROREZA_SERVER_TRANSFER_LISTS(ZEVOROREZA_EXTERN_LIST)
ZEVOROREZA_SERVER_TRANSFER_VECTORS(ZEVOROREZA_EXTERN_VECTOR)

ZEVOROREZA_END_DECLARATIONS
