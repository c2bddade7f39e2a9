// The counting idioms of a module on a handle built in the same function,
// as GCC 12 at -O1 and above sees them: the library's own counting
// operations, and direct reads of m_refCount written the way the README
// advises (behind the test for an empty handle).
#include <zevororeza/zevororeza.h>

ULONG addRefOnFresh() {
    CIMTextMessagePtr a;
    const ULONG n = a->AddRef();
    a->Release();
    return n;
}

int queryOnFresh() {
    CGroupDataPtr g;
    IUnknown* out = nullptr;
    const HRESULT hr = g->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&out));
    if (out != nullptr) {
        out->Release();
    }
    return hr == S_OK ? 0 : 1;
}

int countOfFresh() {
    CIMTextMessagePtr a;
    return a != nullptr ? a->m_refCount.load() : 0;
}

bool countIs(int n) {
    CIMTextMessagePtr a;
    return a != nullptr && a->m_refCount == n;
}
