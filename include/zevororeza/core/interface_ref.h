//! \file
//! \brief zevororeza::InterfaceRef, the counted interface reference field kind (m_sp1, ...).
//!
//! \code
//! order->m_sp1 = peer;         // peer->AddRef(): the record holds one reference
//! TradeOrder copy(*order);     // the copy holds another
//! order->m_sp1 = nullptr;      // peer->Release()
//! \endcode
//!
//! Unlike a handle it has no virtual operations and never creates an object;
//! the library calls only AddRef and Release through it.
#pragma once

#include <cstddef>

#include <zevororeza/core/com.h>
#include <zevororeza/core/ref_ops.h>

#if ZEVOROREZA_DIAGNOSTICS
#include <zevororeza/export.h>

namespace zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS {
//! before an AddRef (release false) or Release through an interface
//! reference: notes the class and module of an object of another module
//! while they are loaded, and traps a call into a module unloaded since
ZEVOROREZA_EXPORT void interfaceCall(const IUnknown* object, bool release) noexcept;
}  // namespace zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS

namespace zevororeza::detail {
template <>
inline void addRefIfAny<IUnknown>(IUnknown* p) noexcept {
    if (p != nullptr) {
        library_built_with_ZEVOROREZA_DIAGNOSTICS::interfaceCall(p, false);
        p->AddRef();
    }
}
template <>
inline void releaseIfAny<IUnknown>(IUnknown* p) noexcept {
    if (p != nullptr) {
        library_built_with_ZEVOROREZA_DIAGNOSTICS::interfaceCall(p, true);
        p->Release();
    }
}
}  // namespace zevororeza::detail
#endif

namespace zevororeza {

//! \brief A field that holds one reference on any IUnknown object (m_sp1, ...).
//!
//! Null by default. It owns one reference while not null: copying it takes
//! another, destroying or reassigning it releases its own. It never creates
//! an object and calls only AddRef and Release. The object may be the
//! caller's own: it must stay valid (its module loaded) while referenced.
class InterfaceRef {
public:
    // -- construction -------------------------------------------------------

    //! null
    InterfaceRef() noexcept = default;
    //! takes a reference of its own on p (if not null)
    explicit InterfaceRef(IUnknown* p) noexcept : m_p(p) { detail::addRefIfAny(m_p); }
    //! post: both refer to the object, which has one more reference
    InterfaceRef(const InterfaceRef& other) noexcept : m_p(other.m_p) { detail::addRefIfAny(m_p); }
    //! releases the object (if not null)
    ~InterfaceRef() { detail::releaseIfAny(m_p); }

    // -- assignment ---------------------------------------------------------

    //! the source's pointer is read once; equal pointers change nothing,
    //! otherwise the new object gains a reference before the old one loses its
    InterfaceRef& operator=(const InterfaceRef& other) noexcept {
        reset(other.m_p);
        return *this;
    }
    //! the same rule for a plain pointer: the field takes a reference of its own
    InterfaceRef& operator=(IUnknown* p) noexcept {
        reset(p);
        return *this;
    }
    //! releases the object held (if any); post: null
    InterfaceRef& operator=(std::nullptr_t) noexcept {
        reset(nullptr);
        return *this;
    }

    // -- modifiers ----------------------------------------------------------

    //! takes over the caller's reference on p without counting
    void Attach(IUnknown* p) noexcept { detail::attach(m_p, p); }
    //! hands the reference to the caller without counting; post: null
    IUnknown* Detach() noexcept {
        IUnknown* const p = m_p;
        m_p = nullptr;
        return p;
    }

    // -- access (no test for null) ------------------------------------------

    //! the object held, or null; no reference is taken
    operator IUnknown*() const noexcept { return m_p; }
    //! the object held; must not be null
    IUnknown* operator->() const noexcept { return m_p; }
    //! the object held, or null; no reference is taken
    IUnknown* get() const noexcept { return m_p; }

private:
    void reset(IUnknown* p) noexcept { detail::share(m_p, p); }

    IUnknown* m_p = nullptr;
};

static_assert(sizeof(InterfaceRef) == sizeof(IUnknown*), "an interface reference is one pointer");

}  // namespace zevororeza
