// The COM base interface and its companion types.
//
// On Windows the platform's own declarations are used. Elsewhere this header
// declares them at global scope with COM's published layout and values:
// a 16-byte GUID, 32-bit result codes and IUnknown with QueryInterface,
// AddRef and Release in that slot order.
#pragma once

#include <zevororeza/core/config_check.h>  // first: refuses a module that cannot work with the library

#if defined(_WIN32)

#include <unknwn.h>

#else

#include <cstdint>

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};

using IID = GUID;
using REFIID = const IID&;
using HRESULT = std::int32_t;
using ULONG = std::uint32_t;

#define STDMETHODCALLTYPE

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);

// 00000000-0000-0000-C000-000000000046. A namespace-scope constexpr object has
// internal linkage, so it adds no symbol to any module.
constexpr IID IID_IUnknown = {0x00000000u, 0x0000u, 0x0000u,
                              {0xC0u, 0x00u, 0x00u, 0x00u, 0x00u, 0x00u, 0x00u, 0x46u}};

constexpr bool IsEqualGUID(const GUID& a, const GUID& b) noexcept {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) {
        return false;
    }
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i]) {
            return false;
        }
    }
    return true;
}
constexpr bool IsEqualIID(REFIID a, REFIID b) noexcept { return IsEqualGUID(a, b); }
constexpr bool operator==(const GUID& a, const GUID& b) noexcept { return IsEqualGUID(a, b); }
constexpr bool operator!=(const GUID& a, const GUID& b) noexcept { return !IsEqualGUID(a, b); }

// Has no virtual destructor, as in COM: objects are destroyed by their own
// Release, never through an IUnknown pointer.
struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

protected:
    IUnknown() = default;
    IUnknown(const IUnknown&) = default;
    IUnknown& operator=(const IUnknown&) = default;
    ~IUnknown() = default;
};

static_assert(sizeof(GUID) == 16, "GUID must keep COM's 16-byte layout");
static_assert(sizeof(HRESULT) == 4 && sizeof(ULONG) == 4,
              "HRESULT and ULONG are COM's 32-bit types");

#endif
