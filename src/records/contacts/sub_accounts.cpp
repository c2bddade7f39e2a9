#include <zevororeza/records/contacts/sub_accounts.h>
