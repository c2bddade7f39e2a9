// A decoy of the inbox plugin, for the example's tests: the same entry
// points and the same faults, each made one call further in, by a function
// whose name begins with the entry point's (inbox_show_urgent for
// inbox_show) and on other lines than the plugin's. Built under the same
// file name, it is loaded in place of the plugin (INBOX_PLUGIN); a check
// that accepts a neighbouring function or line of the culprit accepts it,
// and is shown wrong.
#include <zevororeza/zevororeza.h>

#include "../inbox_follower.h"

#include <vector>

#define INBOX_DECOY_EXPORT INBOX_EXPORT __attribute__((noinline))

namespace {
std::vector<CIMTextMessage*> g_urgent;
CIMTextMessage* g_remembered = nullptr;
}  // namespace

INBOX_DECOY_EXPORT void inbox_show_urgent(CIMTextMessage* urgent) {
    urgent->AddRef();  // the leak
    g_urgent.push_back(urgent);
    __asm__ __volatile__("");
}

INBOX_DECOY_EXPORT void inbox_archive_now(CIMTextMessage* archived) {
    archived->Release();  // the over-release
    __asm__ __volatile__("");
}

INBOX_DECOY_EXPORT void inbox_follow_team_now(IMSubUser* user, IMSubUserVector* team) {
    user->m_sp1 = static_cast<IUnknown*>(team);  // the reference that closes the cycle
    __asm__ __volatile__("");
}

INBOX_DECOY_EXPORT void inbox_recall_now(CIMTextMessage* message) {
    message->AddRef();  // the use after the last Release
    message->Release();
    __asm__ __volatile__("");
}

INBOX_DECOY_EXPORT int inbox_group_size_now(IUnknown* member) {
    CGroupDataPtr group(member);  // the wrong class
    return group->m_n1;
}

INBOX_DECOY_EXPORT void inbox_read_copy_now(const CIMTextMessagePtr& message) {
    CIMTextMessage copy(*message);
    CIMTextMessagePtr reading(&copy);  // the copy on the stack in a handle
    __asm__ __volatile__("");
}

INBOX_DECOY_EXPORT void inbox_show(const CIMTextMessagePtr& message) {
    if (message->m_by1 == 2) {
        inbox_show_urgent(message);
    }
    __asm__ __volatile__("");
}

INBOX_DECOY_EXPORT void inbox_archive(const CIMTextMessagePtr& message) {
    inbox_archive_now(message);
    __asm__ __volatile__("");
}

INBOX_DECOY_EXPORT void inbox_follow(IMSubUser* user) { user->m_sp1 = new InboxFollower; }

INBOX_DECOY_EXPORT void inbox_follow_team(IMSubUser* user, IMSubUserVector* team) {
    inbox_follow_team_now(user, team);
    __asm__ __volatile__("");
}

INBOX_DECOY_EXPORT void inbox_remember(CIMTextMessage* message) { g_remembered = message; }

INBOX_DECOY_EXPORT void inbox_recall() {
    inbox_recall_now(g_remembered);
    __asm__ __volatile__("");
}

INBOX_DECOY_EXPORT int inbox_group_size(IUnknown* member) {
    const int size = inbox_group_size_now(member);
    __asm__ __volatile__("");
    return size;
}

INBOX_DECOY_EXPORT void inbox_read_copy(const CIMTextMessagePtr& message) {
    inbox_read_copy_now(message);
    __asm__ __volatile__("");
}
