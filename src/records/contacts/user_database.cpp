#include <zevororeza/records/contacts/user_database.h>

#include "core/class_definitions.h"

#include "core/collection_impl.h"

ZEVOROREZA_DEFINE_FAMILY(ZEVOROREZA_USER_DATABASE)
