#include <zevororeza/core/param_impl.h>

#include "diagnostics/hooks_for_core.h"

HRESULT STDMETHODCALLTYPE CZL_ParamImpl::QueryInterface(REFIID riid, void** ppvObject) {
#if ZEVOROREZA_DIAGNOSTICS
    zevororeza::diagnostics::detail::queryInterface(this);
#endif
    if (ppvObject == nullptr) {
        return E_POINTER;
    }
    // IUnknown's identifier: on Windows the platform's own, through __uuidof,
    // which needs no import library; elsewhere com.h's constant.
#if defined(_WIN32)
    const IID& unknown = __uuidof(IUnknown);
#else
    const IID& unknown = IID_IUnknown;
#endif
    const bool isUnknown = IsEqualIID(riid, unknown);
    if (!isUnknown) {
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    IUnknown* const self = this;
    *ppvObject = self;
    self->AddRef();
    return S_OK;
}
