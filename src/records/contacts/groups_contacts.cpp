#include <zevororeza/records/contacts/groups_contacts.h>

#include "core/class_definitions.h"

#include "core/collection_impl.h"

ZEVOROREZA_DEFINE_FAMILY(ZEVOROREZA_GROUPS_CONTACTS)
