#include <zevororeza/records/trade/promotion.h>
