#include <zevororeza/records/contacts/user_database.h>

#include "core/collection_impl.h"

CProcUserDBData::~CProcUserDBData() = default;
DBUserBaseInfo::~DBUserBaseInfo() = default;
DBUserExtrInfo::~DBUserExtrInfo() = default;
CDBContactInfoDetail::~CDBContactInfoDetail() = default;
CEDBContactInfo::~CEDBContactInfo() = default;

CProcUserDBData* CProcUserDBData::CreateInstance() { return new CProcUserDBData; }
DBUserBaseInfo* DBUserBaseInfo::CreateInstance() { return new DBUserBaseInfo; }
DBUserExtrInfo* DBUserExtrInfo::CreateInstance() { return new DBUserExtrInfo; }
CDBContactInfoDetail* CDBContactInfoDetail::CreateInstance() { return new CDBContactInfoDetail; }
CEDBContactInfo* CEDBContactInfo::CreateInstance() { return new CEDBContactInfo; }

template class zevororeza::Ptr<CProcUserDBData>;
template class zevororeza::Ptr<DBUserBaseInfo>;
template class zevororeza::Ptr<DBUserExtrInfo>;
template class zevororeza::Ptr<CDBContactInfoDetail>;
template class zevororeza::Ptr<CEDBContactInfo>;

template class zevororeza::ListCollection<CProcUserDBData>;
template class zevororeza::ListCollection<CDBContactInfoDetail>;
template class zevororeza::ListCollection<CEDBContactInfo>;
template class zevororeza::VectorCollection<DBUserBaseInfo>;
template class zevororeza::VectorCollection<DBUserExtrInfo>;

template class zevororeza::Ptr<CProcUserDBDataList>;
template class zevororeza::Ptr<CDBContactInfoDetailList>;
template class zevororeza::Ptr<CEDBContactInfoList>;
template class zevororeza::Ptr<DBUserBaseInfoVector>;
template class zevororeza::Ptr<DBUserExtrInfoVector>;
