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
