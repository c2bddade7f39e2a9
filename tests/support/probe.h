// A COM object outside the library that counts the references held on it,
// for testing the fields and handles that take and drop references.
#pragma once

#include <zevororeza/core/com.h>
#include <zevororeza/core/param_impl.h>

namespace ztest {

class Probe final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        ++addRefs;
        return static_cast<ULONG>(++refs);
    }
    ULONG STDMETHODCALLTYPE Release() override {
        ++releases;
        if (--refs == 0) {
            ++deaths;  // a counted object would be gone here; the probe stays readable
        }
        return static_cast<ULONG>(refs);
    }

    int refs = 0;
    int addRefs = 0;
    int releases = 0;
    int deaths = 0;  // times the count reached zero
};

//! the reference count of a counted object, read without changing it
inline int countOf(const CZL_ParamImpl* object) { return object->m_refCount.load(); }

}  // namespace ztest
