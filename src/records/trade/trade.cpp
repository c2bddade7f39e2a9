#include <zevororeza/records/trade/trade.h>
