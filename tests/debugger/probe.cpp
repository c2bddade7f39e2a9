// The program the debugger tests stop in: a handle, an empty handle, a list
// and a vector of a few records (the vector with room for more), and
// interface references to a record and to a class of the program's own. The
// debugger stops at the marked line.
#include <zevororeza/zevororeza.h>

namespace {

// An IUnknown object of this module, not a counted record: the debugger
// shows its class, and no count, which only a counted record has readably.
class Peer final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

// Keeps every value observable at the breakpoint, whatever the optimiser does.
template <class T>
void keep(T& value) {
    __asm__ __volatile__("" : : "r"(&value) : "memory");
}

}  // namespace

int main() {
    CGroupDataPtr group;  // count 1
    group->m_str1 = ZTEXT("friends");
    group->m_n1 = 7;
    CGroupDataPtr alias = group;  // count 2
    CGroupDataPtr none(false);

    CGroupDataListPtr groups;  // each element shares a new record: count 2 each
    for (const zevororeza::WChar* name : {ZTEXT("g0"), ZTEXT("g1"), ZTEXT("g2")}) {
        CGroupDataPtr g;
        g->m_str1 = name;
        groups->push_back(g);
    }

    CIMTextMessageVectorPtr messages;
    messages->m_vec1.reserve(8);  // more room than elements: the views show the elements only
    for (const zevororeza::WChar* text : {ZTEXT("m0"), ZTEXT("m1")}) {
        CIMTextMessagePtr m;
        m->m_str1 = text;
        messages->push_back(m);
    }
    CIMTextMessageVectorPtr no_messages;

    IMSubUserPtr user;
    user->m_sp1 = group;  // the group's count 3
    Peer peer;
    zevororeza::InterfaceRef foreign(&peer);
    zevororeza::InterfaceRef null_ref;

    keep(group);
    keep(alias);
    keep(none);
    keep(groups);
    keep(messages);
    keep(no_messages);
    keep(user);
    keep(foreign);
    keep(null_ref);
    return 0;  // break here
}
