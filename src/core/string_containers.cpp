/*
 * Four wrappers get their copy assignment, destructor and factory here. Assignment passes the
 * wrapped container to clearAndCopy, and creation goes through createInstance with a lambda that
 * builds the object in the memory it is handed. The last lines emit the code of Ptr for each
 * wrapper in this translation unit.
 */
#include <zevororeza/core/string_containers.h>

#include "core/create_instance.h"

#include "core/clear_and_copy.h"

using zevororeza::detail::clearAndCopy;

// Comparing addresses keeps a = a from making one list both source and target of clearAndCopy.
// Nothing but m_list is passed on and the base class is not assigned, so a field added later needs
// its own line here.
BinStringList& BinStringList::operator=(const BinStringList& other) {
    if (this != &other) {
        clearAndCopy(m_list, other.m_list);
    }
    return *this;
}

BinStringSet& BinStringSet::operator=(const BinStringSet& other) {
    if (this != &other) {
        clearAndCopy(m_set, other.m_set);
    }
    return *this;
}

BinStringMap& BinStringMap::operator=(const BinStringMap& other) {
    if (this != &other) {
        clearAndCopy(m_map, other.m_map);
    }
    return *this;
}

BinMapProperties& BinMapProperties::operator=(const BinMapProperties& other) {
    if (this != &other) {
        clearAndCopy(m_map, other.m_map);
    }
    return *this;
}

BinStringList::~BinStringList() = default;
BinStringSet::~BinStringSet() = default;
BinStringMap::~BinStringMap() = default;
BinMapProperties::~BinMapProperties() = default;

// The class is named twice, as template argument and inside the lambda, and the two must agree.
BinStringList* BinStringList::CreateInstance() {
    return zevororeza::detail::createInstance<BinStringList>([](void* p) { return new (p) BinStringList; });
}
BinStringSet* BinStringSet::CreateInstance() {
    return zevororeza::detail::createInstance<BinStringSet>([](void* p) { return new (p) BinStringSet; });
}
BinStringMap* BinStringMap::CreateInstance() {
    return zevororeza::detail::createInstance<BinStringMap>([](void* p) { return new (p) BinStringMap; });
}
BinMapProperties* BinMapProperties::CreateInstance() {
    return zevororeza::detail::createInstance<BinMapProperties>([](void* p) { return new (p) BinMapProperties; });
}

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<BinStringList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<BinStringSet>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<BinStringMap>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<BinMapProperties>;
