// The plugin's side of a followed sub-user: an object of the plugin's own
// code, which the host holds in IMSubUser::m_sp1. Shared by the plugin and
// its decoy.
#pragma once

#include <zevororeza/zevororeza.h>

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
