#include <zevororeza/core/param_impl.h>

#include "diagnostics_impl.h"

HRESULT STDMETHODCALLTYPE CZL_ParamImpl::QueryInterface(REFIID riid, void** ppvObject) {
#if ZEVOROREZA_DIAGNOSTICS
    zevororeza::diagnostics::detail::queryInterface(this);
#endif
    if (ppvObject == nullptr) {
        return E_POINTER;
    }
    // Compared with immediates, IUnknown's identifier needs no constant object.
    const bool isUnknown = riid.Data1 == 0x00000000u && riid.Data2 == 0x0000u && riid.Data3 == 0x0000u &&
                           riid.Data4[0] == 0xC0u && riid.Data4[1] == 0x00u && riid.Data4[2] == 0x00u &&
                           riid.Data4[3] == 0x00u && riid.Data4[4] == 0x00u && riid.Data4[5] == 0x00u &&
                           riid.Data4[6] == 0x00u && riid.Data4[7] == 0x46u;
    if (!isUnknown) {
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    IUnknown* const self = this;
    *ppvObject = self;
    self->AddRef();
    return S_OK;
}
