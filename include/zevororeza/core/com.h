//! \file
//! \brief The COM base interface IUnknown and its companion types.
//!
//! On Windows these are the platform's own (<unknwn.h>). Elsewhere this header
//! declares them at global scope with COM's published layout and values: a
//! 16-byte GUID, 32-bit result codes and IUnknown with QueryInterface, AddRef
//! and Release in that slot order.
#pragma once

#include <zevororeza/core/config_check.h>  // first: refuses a module that cannot work with the library

#if defined(_WIN32)

#include <unknwn.h>

#else

#include <cstdint>

//! \brief A 128-bit globally unique identifier, COM's 16-byte layout.
struct GUID {
    //! first 32 bits
    std::uint32_t Data1;
    //! next 16 bits
    std::uint16_t Data2;
    //! next 16 bits
    std::uint16_t Data3;
    //! last 64 bits, as bytes
    std::uint8_t Data4[8];
};

//! an interface identifier
using IID = GUID;
//! how an interface identifier is passed
using REFIID = const IID&;
//! a COM result code: negative on failure
using HRESULT = std::int32_t;
//! COM's 32-bit unsigned integer: the type of reference counts
using ULONG = std::uint32_t;

#ifndef STDMETHODCALLTYPE
//! the calling convention of COM methods: the platform default here
#define STDMETHODCALLTYPE
#endif

//! success
constexpr HRESULT S_OK = 0;
//! the object does not have the interface asked for
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
//! a required pointer was null
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);

// 00000000-0000-0000-C000-000000000046. A namespace-scope constexpr object has
// internal linkage, so it adds no symbol to any module.
//! the identifier of IUnknown, {00000000-0000-0000-C000-000000000046}
constexpr IID IID_IUnknown = {0x00000000u, 0x0000u, 0x0000u, {0xC0u, 0x00u, 0x00u, 0x00u, 0x00u, 0x00u, 0x00u, 0x46u}};

//! true when all 128 bits are equal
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
//! as IsEqualGUID
constexpr bool IsEqualIID(REFIID a, REFIID b) noexcept { return IsEqualGUID(a, b); }
//! as IsEqualGUID
constexpr bool operator==(const GUID& a, const GUID& b) noexcept { return IsEqualGUID(a, b); }
//! the negation of IsEqualGUID
constexpr bool operator!=(const GUID& a, const GUID& b) noexcept { return !IsEqualGUID(a, b); }

// Has no virtual destructor, as in COM: objects are destroyed by their own
// Release, never through an IUnknown pointer.
//! \brief The COM base interface: identity and reference counting.
//!
//! Every object of the library is one (through CZL_ParamImpl), and interface
//! references (zevororeza::InterfaceRef) hold any object that is one. The
//! object owns itself: the Release that drops its last reference destroys it,
//! with the code of the module that implements it.
struct IUnknown {
    //! asks for interface riid: on success *ppvObject holds it, with one more reference
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) = 0;
    //! takes one more reference; returns the new count
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    //! drops one reference; returns the new count, and at 0 the object is gone
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

protected:
    //! an interface is only ever a base
    IUnknown() = default;
    //! copying a derived object copies no count
    IUnknown(const IUnknown&) = default;
    //! assignment of a derived object leaves the count
    IUnknown& operator=(const IUnknown&) = default;
    ~IUnknown() = default;
};

static_assert(sizeof(GUID) == 16, "GUID must keep COM's 16-byte layout");
static_assert(sizeof(HRESULT) == 4 && sizeof(ULONG) == 4, "HRESULT and ULONG are COM's 32-bit types");

#endif
