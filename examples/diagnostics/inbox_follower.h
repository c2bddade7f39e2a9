// Shared by the plugin and its decoy: how their entry points are exported,
// and the plugin's side of a followed sub-user, an object of the plugin's
// own code, which the host holds in IMSubUser::m_sp1.
#pragma once

#include <zevororeza/zevororeza.h>

// An entry point that the host looks up by name: exported from the DLL on
// Windows; elsewhere the plugin keeps default visibility.
#if defined(_WIN32)
#define INBOX_EXPORT extern "C" __declspec(dllexport)
#else
#define INBOX_EXPORT extern "C"
#endif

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
