// Records of the client's user and contact databases, with their handles and
// collections.
//
//   CProcUserDBDataPtr proc;              // new record, count 1, m_sp1 null
//   proc->m_sp1 = session;                // the record holds one reference on session
//   CProcUserDBData copy(*proc);          // the copy holds another
//   proc->m_sp1 = nullptr;                // session loses the record's reference
//
// CProcUserDBData is the only one that refers to another object; the other
// four hold wide strings and integers, so their copies are independent.
//! \file
//! \brief Records of the client's user and contact databases.
//!
//! Every record here is counted (CZL_ParamImpl): made by its CreateInstance
//! at count 0, or by default-constructing its handle (count 1), and
//! destroyed inside the library by the Release that drops its last
//! reference. A handle, a collection element and a field holding a handle
//! or an interface reference each own one reference.
#pragma once

#include <cstdint>

#include <zevororeza/core/handle.h>
#include <zevororeza/core/interface_ref.h>
#include <zevororeza/core/list_collection.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

//! \brief A user entry of the client's user database, with one interface reference.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CProcUserDBDataPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CProcUserDBData : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CProcUserDBData(const CProcUserDBData&) = default;
    CProcUserDBData& operator=(const CProcUserDBData&) = default;
    //! releases m_str1 before the object behind m_sp1 (reverse layout order)
    ~CProcUserDBData() override;
    static CProcUserDBData* CreateInstance();
    //! @}

    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n3 = 0;  //!< 32-bit signed, default 0
    zevororeza::InterfaceRef m_sp1;  //!< counted interface reference, one reference on its object, default null
    zevororeza::WString m_str1;  //!< wide string, default empty
    std::int32_t m_n4 = 0;  //!< 32-bit signed, default 0

protected:
    //! protected: made only through CreateInstance or a handle
    CProcUserDBData() = default;
};

//! \brief The base information of a user database entry.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! DBUserBaseInfoPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT DBUserBaseInfo : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    DBUserBaseInfo() = default;
    DBUserBaseInfo(const DBUserBaseInfo&) = default;
    DBUserBaseInfo& operator=(const DBUserBaseInfo&) = default;
    ~DBUserBaseInfo() override;
    static DBUserBaseInfo* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    // no default of its own; zeroed
    std::int64_t m_ll1 = 0;  //!< 64-bit signed, default 0
    zevororeza::WString m_str2;  //!< wide string, default empty
    zevororeza::WString m_str3;  //!< wide string, default empty
    // no default of their own; zeroed
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
};

//! \brief The extra information of a user database entry.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! DBUserExtrInfoPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT DBUserExtrInfo : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    DBUserExtrInfo() = default;
    DBUserExtrInfo(const DBUserExtrInfo&) = default;
    DBUserExtrInfo& operator=(const DBUserExtrInfo&) = default;
    ~DBUserExtrInfo() override;
    static DBUserExtrInfo* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    zevororeza::WString m_str3;  //!< wide string, default empty
};

//! \brief The details of a contact database entry.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CDBContactInfoDetailPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CDBContactInfoDetail : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CDBContactInfoDetail() = default;
    CDBContactInfoDetail(const CDBContactInfoDetail&) = default;
    CDBContactInfoDetail& operator=(const CDBContactInfoDetail&) = default;
    ~CDBContactInfoDetail() override;
    static CDBContactInfoDetail* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    zevororeza::WString m_str3;  //!< wide string, default empty
    zevororeza::WString m_str4;  //!< wide string, default empty
    zevororeza::WString m_str5;  //!< wide string, default empty
    zevororeza::WString m_str6;  //!< wide string, default empty
    zevororeza::WString m_str7;  //!< wide string, default empty
    zevororeza::WString m_str8;  //!< wide string, default empty
    zevororeza::WString m_str9;  //!< wide string, default empty
    zevororeza::WString m_str10;  //!< wide string, default empty
    zevororeza::WString m_str11;  //!< wide string, default empty
    zevororeza::WString m_str12;  //!< wide string, default empty
    zevororeza::WString m_str13;  //!< wide string, default empty
    zevororeza::WString m_str14;  //!< wide string, default empty
    zevororeza::WString m_str15;  //!< wide string, default empty
    zevororeza::WString m_str16;  //!< wide string, default empty
    zevororeza::WString m_str17;  //!< wide string, default empty
    zevororeza::WString m_str18;  //!< wide string, default empty
    zevororeza::WString m_str19;  //!< wide string, default empty
};

//! \brief A contact database entry.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CEDBContactInfoPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CEDBContactInfo : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CEDBContactInfo() = default;
    CEDBContactInfo(const CEDBContactInfo&) = default;
    CEDBContactInfo& operator=(const CEDBContactInfo&) = default;
    ~CEDBContactInfo() override;
    static CEDBContactInfo* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    // no default of their own; zeroed
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n3 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n4 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n5 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n6 = 0;  //!< 32-bit signed, default 0
};

// -- handles and collections --------------------------------------------------

//! @{
//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
using CProcUserDBDataPtr = zevororeza::Ptr<CProcUserDBData>;
using DBUserBaseInfoPtr = zevororeza::Ptr<DBUserBaseInfo>;
using DBUserExtrInfoPtr = zevororeza::Ptr<DBUserExtrInfo>;
using CDBContactInfoDetailPtr = zevororeza::Ptr<CDBContactInfoDetail>;
using CEDBContactInfoPtr = zevororeza::Ptr<CEDBContactInfo>;
//! @}

//! @{
//! collections of this family: counted lists and vectors of handles (zevororeza::ListCollection, zevororeza::VectorCollection)
using CProcUserDBDataList = zevororeza::ListCollection<CProcUserDBData>;
using CDBContactInfoDetailList = zevororeza::ListCollection<CDBContactInfoDetail>;
using CEDBContactInfoList = zevororeza::ListCollection<CEDBContactInfo>;
using DBUserBaseInfoVector = zevororeza::VectorCollection<DBUserBaseInfo>;
using DBUserExtrInfoVector = zevororeza::VectorCollection<DBUserExtrInfo>;
//! @}

//! @{
//! handles of the collections: each owns one reference on its collection (zevororeza::Ptr)
using CProcUserDBDataListPtr = zevororeza::Ptr<CProcUserDBDataList>;
using CDBContactInfoDetailListPtr = zevororeza::Ptr<CDBContactInfoDetailList>;
using CEDBContactInfoListPtr = zevororeza::Ptr<CEDBContactInfoList>;
using DBUserBaseInfoVectorPtr = zevororeza::Ptr<DBUserBaseInfoVector>;
using DBUserExtrInfoVectorPtr = zevororeza::Ptr<DBUserExtrInfoVector>;
//! @}

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CProcUserDBData>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<DBUserBaseInfo>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<DBUserExtrInfo>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CDBContactInfoDetail>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CEDBContactInfo>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::ListCollection<CProcUserDBData>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::ListCollection<CDBContactInfoDetail>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::ListCollection<CEDBContactInfo>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<DBUserBaseInfo>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<DBUserExtrInfo>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CProcUserDBDataList>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CDBContactInfoDetailList>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CEDBContactInfoList>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<DBUserBaseInfoVector>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<DBUserExtrInfoVector>);
