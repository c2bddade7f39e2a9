#include <zevororeza/records/messages/system_messages.h>

#include "core/class_definitions.h"

#include "core/collection_impl.h"

ZEVOROREZA_DEFINE_FAMILY(ZEVOROREZA_SYSTEM_MESSAGES)
