// The plugin of the diagnostics example, with two planted faults: it keeps a
// reference on every urgent message it is shown and never gives it back, and
// it "gives back" a reference on archived messages that it never took.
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
