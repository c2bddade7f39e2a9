//! \file
//! \brief The counting steps that handles and interface references share.
//!
//! Both hold one pointer and one reference through it; these are the few
//! ways such a pointer changes hands, written once. `P` is the type the
//! calls go through: a counted class, whose final AddRef and Release are
//! called directly, or IUnknown, whose are virtual.
#pragma once

namespace zevororeza {
namespace detail {

//! one more reference on p, if p is not null
template <class P>
void addRefIfAny(P* p) noexcept {
    if (p != nullptr) {
        p->AddRef();
    }
}

//! one reference less on p, if p is not null
template <class P>
void releaseIfAny(P* p) noexcept {
    if (p != nullptr) {
        p->Release();
    }
}

//! slot takes over the caller's reference on p; the reference it held is
//! released afterwards. The pointer already held changes nothing.
template <class P>
void attach(P*& slot, P* p) noexcept {
    if (p != slot) {
        P* const old = slot;
        slot = p;
        releaseIfAny(old);
    }
}

//! slot shares p: the new reference is taken before the old one is dropped,
//! so p may live only inside the object given up
template <class P>
void share(P*& slot, P* p) noexcept {
    if (p != slot) {
        addRefIfAny(p);
        attach(slot, p);
    }
}

}  // namespace detail
}  // namespace zevororeza
