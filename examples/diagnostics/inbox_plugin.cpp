// The plugin of the diagnostics example, with planted faults: it keeps a
// reference on every urgent message it is shown, "gives back" one on archived
// messages that it never took, closes a cycle and uses a plain pointer after
// the last Release. It also follows sub-users for the host: an object of its
// own in m_sp1, which the host must drop before it unloads the plugin.
#include <zevororeza/zevororeza.h>

#include "inbox_follower.h"

#include <vector>

namespace {
std::vector<CIMTextMessage*> g_urgent;  // plain pointers: the references are the plugin's to drop
}

// Exported, so that the host finds them and the stacks of the diagnostics
// report name them even without the plugin's debug information.
INBOX_EXPORT void inbox_show(const CIMTextMessagePtr& message) {
    if (message->m_by1 == 2) {
        CIMTextMessage* urgent = message;
        urgent->AddRef();  // planted: no Release ever balances it
        g_urgent.push_back(urgent);
    }
}

INBOX_EXPORT void inbox_archive(const CIMTextMessagePtr& message) {
    CIMTextMessage* archived = message;
    archived->Release();  // planted: this reference is the caller's, not the plugin's
}

INBOX_EXPORT void inbox_follow(IMSubUser* user) { user->m_sp1 = new InboxFollower; }

// The plugin's team: the sub-user follows the vector that holds it, which
// closes a cycle that nothing outside holds once the host's handles go.
INBOX_EXPORT void inbox_follow_team(IMSubUser* user, IMSubUserVector* team) {
    user->m_sp1 = static_cast<IUnknown*>(team);  // planted: the reference that closes the cycle
}

namespace {
CIMTextMessage* g_remembered = nullptr;  // a plain pointer, without a reference of the plugin's
}

INBOX_EXPORT void inbox_remember(CIMTextMessage* message) { g_remembered = message; }

// Looks at the remembered message again, after the host dropped it.
INBOX_EXPORT void inbox_recall() {
    CIMTextMessage* const message = g_remembered;
    message->AddRef();  // planted: the message was destroyed by its last Release
    message->Release();
}

// The size of the group behind an interface reference, for a member that
// the host says is a group; it is a contact.
INBOX_EXPORT int inbox_group_size(IUnknown* member) {
    CGroupDataPtr group(member);  // planted: the wrong class (handle_cast would ask)
    return group->m_n1;
}

// A message kept while it is read: a copy on the stack, in a handle.
INBOX_EXPORT void inbox_read_copy(const CIMTextMessagePtr& message) {
    CIMTextMessage copy(*message);
    CIMTextMessagePtr reading(&copy);  // planted: a copy on the stack in a handle
}
