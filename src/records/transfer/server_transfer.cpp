#include <zevororeza/records/transfer/server_transfer.h>

#include "core/class_definitions.h"

ZEVOROREZA_DEFINE_FAMILY(ZEVOROREZA_SERVER_TRANSFER)
