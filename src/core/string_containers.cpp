#include <zevororeza/core/string_containers.h>

#include "core/class_definitions.h"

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

ZEVOROREZA_STRING_CONTAINERS(ZEVOROREZA_DEFINE_COUNTED)
ZEVOROREZA_STRING_CONTAINERS(ZEVOROREZA_INSTANTIATE_HANDLE)
