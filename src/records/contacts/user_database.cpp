#include <zevororeza/records/contacts/user_database.h>
