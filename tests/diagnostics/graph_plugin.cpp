// A plugin that hands the host an object of its own code: stored in a
// record's interface reference, it keeps the plugin in use until released.
#include <zevororeza/zevororeza.h>

#if defined(_WIN32)
#define GRAPH_PLUGIN_EXPORT __declspec(dllexport)
#else
#define GRAPH_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

// Outside an anonymous namespace, so that the reports name it plainly.
class PluginPeer final : public IUnknown {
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

//! stores a new object of the plugin in user->m_sp1, which holds its one reference
extern "C" GRAPH_PLUGIN_EXPORT void graph_plugin_attach(IMSubUser* user) { user->m_sp1 = new PluginPeer; }
