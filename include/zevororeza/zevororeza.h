// Every class of the library: the counted base, the handles, the list and
// vector collections, the string containers and every record; and the UTF-8
// conversions of the wide text.
#pragma once

#include <zevororeza/core/com.h>
#include <zevororeza/core/config_check.h>
#include <zevororeza/core/handle.h>
#include <zevororeza/core/interface_ref.h>
#include <zevororeza/core/list_collection.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/string_containers.h>
#include <zevororeza/core/utf8.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/config.h>
#include <zevororeza/export.h>

#include <zevororeza/records/contacts/groups_contacts.h>
#include <zevororeza/records/contacts/sub_accounts.h>
#include <zevororeza/records/contacts/user_database.h>
#include <zevororeza/records/messages/chat_messages.h>
#include <zevororeza/records/messages/message_history.h>
#include <zevororeza/records/messages/system_messages.h>
#include <zevororeza/records/trade/promotion.h>
#include <zevororeza/records/trade/trade.h>
#include <zevororeza/records/transfer/downloads.h>
#include <zevororeza/records/transfer/server_transfer.h>
