#include <zevororeza/records/transfer/server_transfer.h>
