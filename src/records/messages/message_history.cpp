#include <zevororeza/records/messages/message_history.h>

#include "core/class_definitions.h"

#include "core/collection_impl.h"

ZEVOROREZA_DEFINE_FAMILY(ZEVOROREZA_MESSAGE_HISTORY)
