#include <zevororeza/records/messages/message_history.h>
