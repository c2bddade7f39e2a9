#include <zevororeza/records/contacts/sub_accounts.h>

#include "core/class_definitions.h"

#include "core/collection_impl.h"

ZEVOROREZA_DEFINE_FAMILY(ZEVOROREZA_SUB_ACCOUNTS)
