#include <zevororeza/records/transfer/downloads.h>
