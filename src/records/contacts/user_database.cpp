/*
 * Five record classes are given their destructors and factories, and the pointer and collection
 * templates over them are emitted here. Creation runs from CreateInstance through createInstance
 * to a placement new in the lambda, and the resulting pointer is returned unchanged.
 */
#include <zevororeza/records/contacts/user_database.h>

#include "core/create_instance.h"

#include "core/collection_impl.h"

CProcUserDBData::~CProcUserDBData() = default;
DBUserBaseInfo::~DBUserBaseInfo() = default;
DBUserExtrInfo::~DBUserExtrInfo() = default;
CDBContactInfoDetail::~CDBContactInfoDetail() = default;
CEDBContactInfo::~CEDBContactInfo() = default;

// There are no parentheses after the class name, so the object is default-initialized: a plain
// number or pointer field that neither the constructor nor an initializer in the class sets would
// hold an indeterminate value.
CProcUserDBData* CProcUserDBData::CreateInstance() {
    return zevororeza::detail::createInstance<CProcUserDBData>([](void* p) { return new (p) CProcUserDBData; });
}
DBUserBaseInfo* DBUserBaseInfo::CreateInstance() {
    return zevororeza::detail::createInstance<DBUserBaseInfo>([](void* p) { return new (p) DBUserBaseInfo; });
}
DBUserExtrInfo* DBUserExtrInfo::CreateInstance() {
    return zevororeza::detail::createInstance<DBUserExtrInfo>([](void* p) { return new (p) DBUserExtrInfo; });
}
CDBContactInfoDetail* CDBContactInfoDetail::CreateInstance() {
    return zevororeza::detail::createInstance<CDBContactInfoDetail>(
        [](void* p) { return new (p) CDBContactInfoDetail; });
}
CEDBContactInfo* CEDBContactInfo::CreateInstance() {
    return zevororeza::detail::createInstance<CEDBContactInfo>([](void* p) { return new (p) CEDBContactInfo; });
}

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CProcUserDBData>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<DBUserBaseInfo>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<DBUserExtrInfo>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CDBContactInfoDetail>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CEDBContactInfo>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::ListCollection<CProcUserDBData>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::ListCollection<CDBContactInfoDetail>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::ListCollection<CEDBContactInfo>;
// The two DBUser records go into vectors, the three classes above into lists.
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<DBUserBaseInfo>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<DBUserExtrInfo>;

// Ptr of a record and Ptr of its collection are unrelated types: Ptr<CProcUserDBData> above does
// not bring in Ptr<CProcUserDBDataList>, so each has its own line.
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CProcUserDBDataList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CDBContactInfoDetailList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CEDBContactInfoList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<DBUserBaseInfoVector>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<DBUserExtrInfoVector>;
