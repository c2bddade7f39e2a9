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
#pragma once

#include <cstdint>

#include <zevororeza/core/handle.h>
#include <zevororeza/core/interface_ref.h>
#include <zevororeza/core/list_collection.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

class ZEVOROREZA_EXPORT CProcUserDBData : public CZL_ParamImpl {
public:
    CProcUserDBData(const CProcUserDBData&) = default;
    CProcUserDBData& operator=(const CProcUserDBData&) = default;
    //! releases m_str1 before the object behind m_sp1 (reverse layout order)
    ~CProcUserDBData() override;
    static CProcUserDBData* CreateInstance();

    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
    std::int32_t m_n3 = 0;
    zevororeza::InterfaceRef m_sp1;
    zevororeza::WString m_str1;
    std::int32_t m_n4 = 0;

protected:
    CProcUserDBData() = default;
};

class ZEVOROREZA_EXPORT DBUserBaseInfo : public CZL_ParamImpl {
public:
    DBUserBaseInfo() = default;
    DBUserBaseInfo(const DBUserBaseInfo&) = default;
    DBUserBaseInfo& operator=(const DBUserBaseInfo&) = default;
    ~DBUserBaseInfo() override;
    static DBUserBaseInfo* CreateInstance();

    zevororeza::WString m_str1;
    std::int64_t m_ll1 = 0;  // no default of its own; zeroed
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    std::int32_t m_n1 = 0;  // no default of its own; zeroed
    std::int32_t m_n2 = 0;  // no default of its own; zeroed
};

class ZEVOROREZA_EXPORT DBUserExtrInfo : public CZL_ParamImpl {
public:
    DBUserExtrInfo() = default;
    DBUserExtrInfo(const DBUserExtrInfo&) = default;
    DBUserExtrInfo& operator=(const DBUserExtrInfo&) = default;
    ~DBUserExtrInfo() override;
    static DBUserExtrInfo* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
};

class ZEVOROREZA_EXPORT CDBContactInfoDetail : public CZL_ParamImpl {
public:
    CDBContactInfoDetail() = default;
    CDBContactInfoDetail(const CDBContactInfoDetail&) = default;
    CDBContactInfoDetail& operator=(const CDBContactInfoDetail&) = default;
    ~CDBContactInfoDetail() override;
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

class ZEVOROREZA_EXPORT CEDBContactInfo : public CZL_ParamImpl {
public:
    CEDBContactInfo() = default;
    CEDBContactInfo(const CEDBContactInfo&) = default;
    CEDBContactInfo& operator=(const CEDBContactInfo&) = default;
    ~CEDBContactInfo() override;
    static CEDBContactInfo* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    // no default of their own; zeroed
    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
    std::int32_t m_n3 = 0;
    std::int32_t m_n4 = 0;
    std::int32_t m_n5 = 0;
    std::int32_t m_n6 = 0;
};

// -- handles and collections --------------------------------------------------

using CProcUserDBDataPtr = zevororeza::Ptr<CProcUserDBData>;
using DBUserBaseInfoPtr = zevororeza::Ptr<DBUserBaseInfo>;
using DBUserExtrInfoPtr = zevororeza::Ptr<DBUserExtrInfo>;
using CDBContactInfoDetailPtr = zevororeza::Ptr<CDBContactInfoDetail>;
using CEDBContactInfoPtr = zevororeza::Ptr<CEDBContactInfo>;

using CProcUserDBDataList = zevororeza::ListCollection<CProcUserDBData>;
using CDBContactInfoDetailList = zevororeza::ListCollection<CDBContactInfoDetail>;
using CEDBContactInfoList = zevororeza::ListCollection<CEDBContactInfo>;
using DBUserBaseInfoVector = zevororeza::VectorCollection<DBUserBaseInfo>;
using DBUserExtrInfoVector = zevororeza::VectorCollection<DBUserExtrInfo>;

using CProcUserDBDataListPtr = zevororeza::Ptr<CProcUserDBDataList>;
using CDBContactInfoDetailListPtr = zevororeza::Ptr<CDBContactInfoDetailList>;
using CEDBContactInfoListPtr = zevororeza::Ptr<CEDBContactInfoList>;
using DBUserBaseInfoVectorPtr = zevororeza::Ptr<DBUserBaseInfoVector>;
using DBUserExtrInfoVectorPtr = zevororeza::Ptr<DBUserExtrInfoVector>;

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
