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

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CProcUserDBData>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<DBUserBaseInfo>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<DBUserExtrInfo>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CDBContactInfoDetail>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CEDBContactInfo>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::ListCollection<CProcUserDBData>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::ListCollection<CDBContactInfoDetail>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::ListCollection<CEDBContactInfo>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<DBUserBaseInfo>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<DBUserExtrInfo>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CProcUserDBDataList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CDBContactInfoDetailList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CEDBContactInfoList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<DBUserBaseInfoVector>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<DBUserExtrInfoVector>;
