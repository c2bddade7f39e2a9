//! \file
//! \brief Every class of the library: the counted base, the handles, the list
//! and vector collections, the string containers and every record with its
//! field table, printing and comparison; and the UTF-8 conversions of the
//! wide text.
//!
//! \defgroup records Records
//! \brief The record families, and what every record shares.
//!
//! Every record is counted (CZL_ParamImpl): made by its CreateInstance at
//! count 0, owned by nobody until a handle or an AddRef takes it, or by
//! default-constructing its handle (count 1), and destroyed inside the library
//! by the Release that drops its last reference. A handle, a collection element
//! and a field holding a handle or an interface reference each own one
//! reference. The fields are public data members in layout order, each with its
//! default as a member initialiser; modules built against the headers read and
//! write them directly. A copy takes every field and starts at count 0; an
//! assignment copies the fields and leaves the target's count. Each family's
//! group says what is particular to its records.
#pragma once

#include <zevororeza/core/class_list.h>
#include <zevororeza/core/com.h>
#include <zevororeza/core/config_check.h>
#include <zevororeza/core/handle.h>
#include <zevororeza/core/interface_ref.h>
#include <zevororeza/core/list_collection.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/record_fields.h>
#include <zevororeza/core/record_text.h>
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

//! \brief Every class of the library, each family's list after the other's
//! (core/class_list.h): the records, the elements of the list collections
//! and of the vector collections. A new family joins here.
//! @{
#define ZEVOROREZA_EACH_RECORD(X)         \
    ZEVOROREZA_GROUPS_CONTACTS_RECORDS(X) \
    ZEVOROREZA_USER_DATABASE_RECORDS(X)   \
    ZEVOROREZA_SUB_ACCOUNTS_RECORDS(X)    \
    ZEVOROREZA_CHAT_MESSAGES_RECORDS(X)   \
    ZEVOROREZA_SYSTEM_MESSAGES_RECORDS(X) \
    ZEVOROREZA_MESSAGE_HISTORY_RECORDS(X) \
    ZEVOROREZA_SERVER_TRANSFER_RECORDS(X) \
    ZEVOROREZA_DOWNLOADS_RECORDS(X)       \
    ZEVOROREZA_TRADE_RECORDS(X)           \
    ZEVOROREZA_PROMOTION_RECORDS(X)
#define ZEVOROREZA_EACH_LIST(X)         \
    ZEVOROREZA_GROUPS_CONTACTS_LISTS(X) \
    ZEVOROREZA_USER_DATABASE_LISTS(X)   \
    ZEVOROREZA_SUB_ACCOUNTS_LISTS(X)    \
    ZEVOROREZA_CHAT_MESSAGES_LISTS(X)   \
    ZEVOROREZA_SYSTEM_MESSAGES_LISTS(X) \
    ZEVOROREZA_MESSAGE_HISTORY_LISTS(X) \
    ZEVOROREZA_SERVER_TRANSFER_LISTS(X) \
    ZEVOROREZA_DOWNLOADS_LISTS(X)       \
    ZEVOROREZA_TRADE_LISTS(X)           \
    ZEVOROREZA_PROMOTION_LISTS(X)
#define ZEVOROREZA_EACH_VECTOR(X)         \
    ZEVOROREZA_GROUPS_CONTACTS_VECTORS(X) \
    ZEVOROREZA_USER_DATABASE_VECTORS(X)   \
    ZEVOROREZA_SUB_ACCOUNTS_VECTORS(X)    \
    ZEVOROREZA_CHAT_MESSAGES_VECTORS(X)   \
    ZEVOROREZA_SYSTEM_MESSAGES_VECTORS(X) \
    ZEVOROREZA_MESSAGE_HISTORY_VECTORS(X) \
    ZEVOROREZA_SERVER_TRANSFER_VECTORS(X) \
    ZEVOROREZA_DOWNLOADS_VECTORS(X)       \
    ZEVOROREZA_TRADE_VECTORS(X)           \
    ZEVOROREZA_PROMOTION_VECTORS(X)
//! @}

//! \brief The library's classes as type lists, from the class lists above.
namespace zevororeza::classes {

//! the string containers
using StringContainers = ZEVOROREZA_TYPE_LIST(ZEVOROREZA_STRING_CONTAINERS);
//! every record of every family
using Records = ZEVOROREZA_TYPE_LIST(ZEVOROREZA_EACH_RECORD);
//! the list collections, ListCollection<E> for each E of the lists
using Lists = MapList<ListCollection, ZEVOROREZA_TYPE_LIST(ZEVOROREZA_EACH_LIST)>;
//! the vector collections, VectorCollection<E> for each E of the lists
using Vectors = MapList<VectorCollection, ZEVOROREZA_TYPE_LIST(ZEVOROREZA_EACH_VECTOR)>;
//! every counted class, in the order of the diagnostics build's class table
using Counted = ConcatLists<StringContainers, Lists, Vectors, Records>;

}  // namespace zevororeza::classes
