//! \file
//! \brief Records of the client's user and contact databases.
//!
//! \defgroup user_database User and contact database records
//! \ingroup records
//!
//! \code
//! CProcUserDBDataPtr proc;              // new record, count 1, m_sp1 null
//! proc->m_sp1 = session;                // the record holds one reference on session
//! CProcUserDBData copy(*proc);          // the copy holds another
//! proc->m_sp1 = nullptr;                // session loses the record's reference
//! \endcode
//!
//! CProcUserDBData is the only one that refers to another object; the other
//! four hold wide strings and integers, so their copies are independent.
//!
//! The default constructor of CProcUserDBData is protected: that record is made
//! only through CreateInstance or a handle. Some numbers have no default of
//! their own and are zeroed like the others: m_ll1, m_n1 and m_n2 of
//! DBUserBaseInfo; m_n1, m_n2, m_n3, m_n4, m_n5 and m_n6 of CEDBContactInfo.
#pragma once

#include <cstdint>
#include <tuple>

#include <zevororeza/core/class_list.h>
#include <zevororeza/core/handle.h>
#include <zevororeza/core/interface_ref.h>
#include <zevororeza/core/list_collection.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/record_fields.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

ZEVOROREZA_BEGIN_DECLARATIONS

//! \addtogroup user_database
//! @{

//! \brief A user entry of the client's user database, with one interface reference.
class ZEVOROREZA_EXPORT CProcUserDBData : public CZL_ParamImpl {
public:
    //! every field copied; the copy starts at count 0
    CProcUserDBData(const CProcUserDBData&) = default;
    //! every field copied; the target keeps its count
    CProcUserDBData& operator=(const CProcUserDBData&) = default;
    //! releases m_str1 before the object behind m_sp1 (reverse layout order)
    ~CProcUserDBData() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CProcUserDBData* CreateInstance();

    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
    std::int32_t m_n3 = 0;
    zevororeza::InterfaceRef m_sp1;
    zevororeza::WString m_str1;
    std::int32_t m_n4 = 0;

protected:
    //! protected: made only through CreateInstance or a handle
    CProcUserDBData() = default;
};

//! the fields of CProcUserDBData, in layout order
template <>
struct zevororeza::RecordFields<CProcUserDBData> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CProcUserDBData;
        return std::make_tuple(field("m_n1", &R::m_n1), field("m_n2", &R::m_n2), field("m_n3", &R::m_n3),
                               field("m_sp1", &R::m_sp1), field("m_str1", &R::m_str1), field("m_n4", &R::m_n4));
    }
};

//! \brief The base information of a user database entry.
class ZEVOROREZA_EXPORT DBUserBaseInfo : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    DBUserBaseInfo() = default;
    //! every field copied; the copy starts at count 0
    DBUserBaseInfo(const DBUserBaseInfo&) = default;
    //! every field copied; the target keeps its count
    DBUserBaseInfo& operator=(const DBUserBaseInfo&) = default;
    //! run by the last Release, inside the library
    ~DBUserBaseInfo() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static DBUserBaseInfo* CreateInstance();

    zevororeza::WString m_str1;
    std::int64_t m_ll1 = 0;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
};

//! the fields of DBUserBaseInfo, in layout order
template <>
struct zevororeza::RecordFields<DBUserBaseInfo> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = DBUserBaseInfo;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_ll1", &R::m_ll1), field("m_str2", &R::m_str2),
                               field("m_str3", &R::m_str3), field("m_n1", &R::m_n1), field("m_n2", &R::m_n2));
    }
};

//! \brief The extra information of a user database entry.
class ZEVOROREZA_EXPORT DBUserExtrInfo : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    DBUserExtrInfo() = default;
    //! every field copied; the copy starts at count 0
    DBUserExtrInfo(const DBUserExtrInfo&) = default;
    //! every field copied; the target keeps its count
    DBUserExtrInfo& operator=(const DBUserExtrInfo&) = default;
    //! run by the last Release, inside the library
    ~DBUserExtrInfo() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static DBUserExtrInfo* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
};

//! the fields of DBUserExtrInfo, in layout order
template <>
struct zevororeza::RecordFields<DBUserExtrInfo> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = DBUserExtrInfo;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_str3", &R::m_str3));
    }
};

//! \brief The details of a contact database entry.
class ZEVOROREZA_EXPORT CDBContactInfoDetail : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    CDBContactInfoDetail() = default;
    //! every field copied; the copy starts at count 0
    CDBContactInfoDetail(const CDBContactInfoDetail&) = default;
    //! every field copied; the target keeps its count
    CDBContactInfoDetail& operator=(const CDBContactInfoDetail&) = default;
    //! run by the last Release, inside the library
    ~CDBContactInfoDetail() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CDBContactInfoDetail* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    zevororeza::WString m_str4;
    zevororeza::WString m_str5;
    zevororeza::WString m_str6;
    zevororeza::WString m_str7;
    zevororeza::WString m_str8;
    zevororeza::WString m_str9;
    zevororeza::WString m_str10;
    zevororeza::WString m_str11;
    zevororeza::WString m_str12;
    zevororeza::WString m_str13;
    zevororeza::WString m_str14;
    zevororeza::WString m_str15;
    zevororeza::WString m_str16;
    zevororeza::WString m_str17;
    zevororeza::WString m_str18;
    zevororeza::WString m_str19;
};

//! the fields of CDBContactInfoDetail, in layout order
template <>
struct zevororeza::RecordFields<CDBContactInfoDetail> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CDBContactInfoDetail;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_str3", &R::m_str3),
                               field("m_str4", &R::m_str4), field("m_str5", &R::m_str5), field("m_str6", &R::m_str6),
                               field("m_str7", &R::m_str7), field("m_str8", &R::m_str8), field("m_str9", &R::m_str9),
                               field("m_str10", &R::m_str10), field("m_str11", &R::m_str11),
                               field("m_str12", &R::m_str12), field("m_str13", &R::m_str13),
                               field("m_str14", &R::m_str14), field("m_str15", &R::m_str15),
                               field("m_str16", &R::m_str16), field("m_str17", &R::m_str17),
                               field("m_str18", &R::m_str18), field("m_str19", &R::m_str19));
    }
};

//! \brief A contact database entry.
class ZEVOROREZA_EXPORT CEDBContactInfo : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    CEDBContactInfo() = default;
    //! every field copied; the copy starts at count 0
    CEDBContactInfo(const CEDBContactInfo&) = default;
    //! every field copied; the target keeps its count
    CEDBContactInfo& operator=(const CEDBContactInfo&) = default;
    //! run by the last Release, inside the library
    ~CEDBContactInfo() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CEDBContactInfo* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
    std::int32_t m_n3 = 0;
    std::int32_t m_n4 = 0;
    std::int32_t m_n5 = 0;
    std::int32_t m_n6 = 0;
};

//! the fields of CEDBContactInfo, in layout order
template <>
struct zevororeza::RecordFields<CEDBContactInfo> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CEDBContactInfo;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_n1", &R::m_n1),
                               field("m_n2", &R::m_n2), field("m_n3", &R::m_n3), field("m_n4", &R::m_n4),
                               field("m_n5", &R::m_n5), field("m_n6", &R::m_n6));
    }
};

//! @}

// -- handles and collections --------------------------------------------------

//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
//! @{
using CProcUserDBDataPtr = zevororeza::Ptr<CProcUserDBData>;
using DBUserBaseInfoPtr = zevororeza::Ptr<DBUserBaseInfo>;
using DBUserExtrInfoPtr = zevororeza::Ptr<DBUserExtrInfo>;
using CDBContactInfoDetailPtr = zevororeza::Ptr<CDBContactInfoDetail>;
using CEDBContactInfoPtr = zevororeza::Ptr<CEDBContactInfo>;
//! @}

//! collections of this family: counted lists and vectors of handles (zevororeza::ListCollection, zevororeza::VectorCollection)
//! @{
using CProcUserDBDataList = zevororeza::ListCollection<CProcUserDBData>;
using CDBContactInfoDetailList = zevororeza::ListCollection<CDBContactInfoDetail>;
using CEDBContactInfoList = zevororeza::ListCollection<CEDBContactInfo>;
using DBUserBaseInfoVector = zevororeza::VectorCollection<DBUserBaseInfo>;
using DBUserExtrInfoVector = zevororeza::VectorCollection<DBUserExtrInfo>;
//! @}

//! handles of the collections: each owns one reference on its collection (zevororeza::Ptr)
//! @{
using CProcUserDBDataListPtr = zevororeza::Ptr<CProcUserDBDataList>;
using CDBContactInfoDetailListPtr = zevororeza::Ptr<CDBContactInfoDetailList>;
using CEDBContactInfoListPtr = zevororeza::Ptr<CEDBContactInfoList>;
using DBUserBaseInfoVectorPtr = zevororeza::Ptr<DBUserBaseInfoVector>;
using DBUserExtrInfoVectorPtr = zevororeza::Ptr<DBUserExtrInfoVector>;
//! @}

// -- the class list ----------------------------------------------------------

//! the classes of this family, each named once: its records, and the elements
//! of its list and vector collections (core/class_list.h)
//! @{
// clang-format off
#define ZEVOROREZA_USER_DATABASE_RECORDS(X) \
    X(CProcUserDBData) X(DBUserBaseInfo) X(DBUserExtrInfo) X(CDBContactInfoDetail) X(CEDBContactInfo)
#define ZEVOROREZA_USER_DATABASE_LISTS(X) X(CProcUserDBData) X(CDBContactInfoDetail) X(CEDBContactInfo)
#define ZEVOROREZA_USER_DATABASE_VECTORS(X) X(DBUserBaseInfo) X(DBUserExtrInfo)
// clang-format on
//! @}

ZEVOROREZA_USER_DATABASE_RECORDS(ZEVOROREZA_EXTERN_HANDLE)
ZEVOROREZA_USER_DATABASE_LISTS(ZEVOROREZA_EXTERN_LIST)
ZEVOROREZA_USER_DATABASE_VECTORS(ZEVOROREZA_EXTERN_VECTOR)

ZEVOROREZA_END_DECLARATIONS
