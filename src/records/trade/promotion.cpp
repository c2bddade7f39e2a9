#include <zevororeza/records/trade/promotion.h>

#include "core/class_definitions.h"

#include "core/collection_impl.h"

ZEVOROREZA_DEFINE_FAMILY(ZEVOROREZA_PROMOTION)
