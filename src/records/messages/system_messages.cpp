#include <zevororeza/records/messages/system_messages.h>
