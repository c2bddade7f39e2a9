// The plugin of the diagnostics example, with two planted faults: it keeps a
// reference on every urgent message it is shown and never gives it back, and
// it "gives back" a reference on archived messages that it never took. It
// also follows sub-users for the host: an object of its own in m_sp1, which
// the host must drop before it unloads the plugin.
#include <zevororeza/zevororeza.h>

#include <vector>

namespace {
std::vector<CIMTextMessage*> g_urgent;  // plain pointers: the references are the plugin's to drop
}

// Exported (the plugin keeps default visibility), so that the stacks of the
// diagnostics report name these functions.
extern "C" void inbox_show(const CIMTextMessagePtr& message) {
    if (message->m_by1 == 2) {
        CIMTextMessage* urgent = message;
        urgent->AddRef();  // planted: no Release ever balances it
        g_urgent.push_back(urgent);
    }
}

extern "C" void inbox_archive(const CIMTextMessagePtr& message) {
    CIMTextMessage* archived = message;
    archived->Release();  // planted: this reference is the caller's, not the plugin's
}

// The plugin's side of a followed sub-user.
class InboxFollower final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --m_refs;
        if (left == 0) {
            delete this;
        }
        return left;
    }

private:
    ULONG m_refs = 0;
};

extern "C" void inbox_follow(IMSubUser* user) { user->m_sp1 = new InboxFollower; }
