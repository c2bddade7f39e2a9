#include <zevororeza/records/contacts/user_database.h>

#include "core/create_instance.h"

#include "core/collection_impl.h"

CProcUserDBData::~CProcUserDBData() = default;
DBUserBaseInfo::~DBUserBaseInfo() = default;
DBUserExtrInfo::~DBUserExtrInfo() = default;
CDBContactInfoDetail::~CDBContactInfoDetail() = default;
CEDBContactInfo::~CEDBContactInfo() = default;

CProcUserDBData* CProcUserDBData::CreateInstance() { return zevororeza::detail::createInstance<CProcUserDBData>([](void* p) { return new (p) CProcUserDBData; }); }
DBUserBaseInfo* DBUserBaseInfo::CreateInstance() { return zevororeza::detail::createInstance<DBUserBaseInfo>([](void* p) { return new (p) DBUserBaseInfo; }); }
DBUserExtrInfo* DBUserExtrInfo::CreateInstance() { return zevororeza::detail::createInstance<DBUserExtrInfo>([](void* p) { return new (p) DBUserExtrInfo; }); }
CDBContactInfoDetail* CDBContactInfoDetail::CreateInstance() { return zevororeza::detail::createInstance<CDBContactInfoDetail>([](void* p) { return new (p) CDBContactInfoDetail; }); }
CEDBContactInfo* CEDBContactInfo::CreateInstance() { return zevororeza::detail::createInstance<CEDBContactInfo>([](void* p) { return new (p) CEDBContactInfo; }); }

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
