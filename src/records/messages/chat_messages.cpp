#include <zevororeza/records/messages/chat_messages.h>
