//! \file
//! \brief zevororeza::Ptr, the counted handle of every counted class.
//!
//! \class zevororeza::Ptr
//! \brief A counted handle: one reference to one counted object of class T.
//!
//! \code
//! CGroupDataPtr group;                  // new record, count 1
//! CGroupDataPtr alias = group;          // same record, count 2
//! group->m_str1 = ZTEXT("friends");     // fields through operator->
//! CGroupDataPtr none(false);            // empty, nothing created
//! none = alias;                         // count 3
//! none = CGroupDataPtr(false);          // count 2
//! CGroupData* raw = alias.Detach();     // the caller now owns alias's reference
//! alias.Attach(raw);                    // ...and hands it back: still 2
//! \endcode
//!
//! A default-constructed handle is never empty: it creates an object through
//! T::CreateInstance and owns its first reference. While not empty it owns
//! exactly one reference; copying the handle copies the reference, never the
//! object, and the handle's destructor releases it. Every counted class T has
//! its handle, named with Ptr appended (CGroupDataPtr for CGroupData): an
//! alias of Ptr<T> that the library instantiates and exports.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <type_traits>
#include <typeinfo>

#include <zevororeza/core/class_name.h>
#include <zevororeza/core/com.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/ref_ops.h>
#include <zevororeza/export.h>

ZEVOROREZA_BEGIN_DECLARATIONS

namespace zevororeza {

namespace detail {

//! the first reference on p, an object just returned by CreateInstance (if
//! not null). Nobody else can see it yet, so its count of 0 becomes 1 by a
//! plain store (see CZL_ParamImpl::m_refCount). The diagnostics build counts
//! it through AddRef, so the object's history starts with it. A function
//! template of its own, not a member of the handle: every handle member is
//! exported, and an older library would lack a new one.
template <class T>
void adoptNew(T* p) noexcept {
#if ZEVOROREZA_DIAGNOSTICS
    addRefIfAny(p);
#else
    if (p != nullptr) {
        p->m_refCount.store(1, std::memory_order_relaxed);
    }
#endif
}

}  // namespace detail

#if ZEVOROREZA_DIAGNOSTICS
namespace library_built_with_ZEVOROREZA_DIAGNOSTICS {
//! traps a position that the normal build leaves to its caller, with the
//! caller's stack: operation on the handle or collection of class type at
//! object, why, and, when positioned, the position among size elements
[[noreturn]] ZEVOROREZA_EXPORT void positionOutside(const char* operation, const std::type_info& type,
                                                    const void* object, bool positioned, long long position,
                                                    std::size_t size, const char* why) noexcept;
}  // namespace library_built_with_ZEVOROREZA_DIAGNOSTICS

namespace detail {
//! the diagnostics build's check of a collection's position: traps unless inside
inline void checkPosition(bool inside, const char* operation, const std::type_info& type, const void* object,
                          long long position, std::size_t size, const char* why) noexcept {
    if (!inside) {
        library_built_with_ZEVOROREZA_DIAGNOSTICS::positionOutside(operation, type, object, true, position, size, why);
    }
}
}  // namespace detail

namespace library_built_with_ZEVOROREZA_DIAGNOSTICS {
//! the trap of a handle given an object of another class: the message, the
//! caller's stack and the way to take an object whose class may differ
[[noreturn]] ZEVOROREZA_EXPORT void wrongClass(const char* operation, const char* expected, const char* actual,
                                               const void* object) noexcept;
}  // namespace library_built_with_ZEVOROREZA_DIAGNOSTICS

namespace detail {

//! the diagnostics build's check of a pointer a handle takes as IUnknown:
//! an object of another class traps, naming both classes
[[noreturn]] inline void wrongClass(const char* operation, const std::type_info& expected, const std::type_info& actual,
                                    const void* object) noexcept {
    library_built_with_ZEVOROREZA_DIAGNOSTICS::wrongClass(operation, className(expected).c_str(),
                                                          className(actual).c_str(), object);
}

//! the diagnostics build's check that a handle (of class handle, at object)
//! holds an object before it is dereferenced
inline void checkHeld(const void* p, const char* operation, const std::type_info& handle, const void* object) noexcept {
    if (p == nullptr) {
        library_built_with_ZEVOROREZA_DIAGNOSTICS::positionOutside(operation, handle, object, false, 0, 0,
                                                                   "the handle is empty");
    }
}

template <class T>
T* classChecked(IUnknown* p, const char* operation) noexcept {
    T* const t = dynamic_cast<T*>(p);
    if (p != nullptr && t == nullptr) {
        wrongClass(operation, typeid(T), typeid(*p), p);
    }
    return t;
}

}  // namespace detail

namespace library_built_with_ZEVOROREZA_DIAGNOSTICS {
//! exchanges the calling thread's current collection (the one whose own
//! operation runs, null outside every collection's operation) with
//! collection: the references taken and given back meanwhile are its own
ZEVOROREZA_EXPORT void swapCollectionScope(const CZL_ParamImpl*& collection) noexcept;
//! the current collection took over its caller's reference on element
//! (a handle moved in): no count changes, the history notes who holds it now
ZEVOROREZA_EXPORT void handedOver(const CZL_ParamImpl* element) noexcept;
}  // namespace library_built_with_ZEVOROREZA_DIAGNOSTICS

template <class T>
class Ptr;

namespace detail {

//! the diagnostics build's mark of a collection's own operation, for as long
//! as it lives: the history attributes the element references taken and
//! given back meanwhile to the collection instead of to its caller, so that
//! an element handed to a collection pairs with the collection's release of
//! it. Nested marks restore the one before them.
class InCollection {
public:
    explicit InCollection(const CZL_ParamImpl* collection) noexcept : m_saved(collection) {
        library_built_with_ZEVOROREZA_DIAGNOSTICS::swapCollectionScope(m_saved);
    }
    ~InCollection() { library_built_with_ZEVOROREZA_DIAGNOSTICS::swapCollectionScope(m_saved); }
    InCollection(const InCollection&) = delete;
    InCollection& operator=(const InCollection&) = delete;

    //! the collection now holds element's reference, moved in from its caller
    template <class T>
    void handedOver(const Ptr<T>& element) const noexcept;

private:
    const CZL_ParamImpl* m_saved;
};

}  // namespace detail
#endif

template <class T>
class Ptr final {
    // Pointers to other counted classes are refused, so that twin records
    // never slip into each other's handles through the IUnknown overloads.
    template <class U>
    using ForeignCounted = std::enable_if_t<std::is_base_of<CZL_ParamImpl, U>::value && !std::is_same<U, T>::value>;

public:
    //! the class of the object held
    using element_type = T;

    // -- construction -------------------------------------------------------

    //! a new object from T::CreateInstance(), count 1 (empty if it gave null)
    Ptr() : m_p(T::CreateInstance()) { detail::adoptNew(m_p); }
    //! true: as the default constructor; false: empty, nothing created
    explicit Ptr(bool create) : m_p(create ? T::CreateInstance() : nullptr) { detail::adoptNew(m_p); }
    //! empty
    explicit Ptr(std::nullptr_t) noexcept : m_p(nullptr) {}
    //! takes a reference of its own on p (if not null)
    explicit Ptr(T* p) noexcept : m_p(p) { addRef(m_p); }
    //! as Ptr(T*): p is taken to point to a T, unchecked (checked, with a
    //! trap, in the diagnostics build); zevororeza::handle_cast checks
#if ZEVOROREZA_DIAGNOSTICS
    explicit Ptr(IUnknown* p) noexcept : m_p(detail::classChecked<T>(p, "Ptr(IUnknown*)")) { addRef(m_p); }
#else
    explicit Ptr(IUnknown* p) noexcept : m_p(static_cast<T*>(p)) { addRef(m_p); }
#endif
    template <class U, class = ForeignCounted<U>>
    explicit Ptr(U*) = delete;
    //! post: both handles hold the object, one more reference
    Ptr(const Ptr& other) noexcept : m_p(other.m_p) { addRef(m_p); }
    //! takes over other's reference; other is left empty
    Ptr(Ptr&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
    //! releases the held reference
    virtual ~Ptr() {
        // Checked here, where T is complete even when T holds a Ptr<T> itself.
        static_assert(std::is_base_of<CZL_ParamImpl, T>::value,
                      "Ptr<T> holds counted classes only: T must derive from CZL_ParamImpl");
        release(m_p);
    }

    // -- assignment ---------------------------------------------------------

    //! holds other's object afterwards and returns it. The new reference is
    //! taken before the old one is dropped, so other may live inside the
    //! object given up.
    T* operator=(const Ptr& other) noexcept {
        T* const p = other.m_p;  // returned from a local: *this may be gone with the old object
        detail::share(m_p, p);
        return p;
    }
    //! takes over other's reference, leaving other empty. Returns the handle,
    //! as a standard move does, so handles are std::movable (sortable and
    //! swappable by the ranges algorithms); it converts to the pointer held.
    Ptr& operator=(Ptr&& other) noexcept {
        if (this != &other) {
            T* const old = m_p;
            m_p = other.m_p;
            other.m_p = nullptr;
            release(old);
        }
        return *this;
    }

    // -- modifiers ----------------------------------------------------------

    //! takes over the caller's reference on p without counting; the
    //! reference held before is released. Attaching the held pointer changes nothing.
#if ZEVOROREZA_DIAGNOSTICS
    void Attach(IUnknown* p) noexcept { detail::attach(m_p, detail::classChecked<T>(p, "Attach(IUnknown*)")); }
#else
    void Attach(IUnknown* p) noexcept { detail::attach(m_p, static_cast<T*>(p)); }
#endif
    template <class U, class = ForeignCounted<U>>
    void Attach(U*) = delete;
    //! hands the reference to the caller without counting; post: empty
    T* Detach() noexcept {
        T* const p = m_p;
        m_p = nullptr;
        return p;
    }

    // -- access (no test for null) ------------------------------------------

    //! the object, or null; no reference is taken
    T* get() const noexcept { return m_p; }
    //! the object, or null; no reference is taken
    operator T*() const noexcept { return m_p; }
    //! the object as IUnknown, or null; no reference is taken
    operator IUnknown*() const noexcept { return m_p; }
    //! the object; the handle must not be empty (checked, with a trap, in the
    //! diagnostics build)
    T* operator->() const noexcept {
#if ZEVOROREZA_DIAGNOSTICS
        detail::checkHeld(m_p, "operator->", typeid(Ptr), this);
#endif
        return m_p;
    }
    //! the object; the handle must not be empty (checked, with a trap, in the
    //! diagnostics build)
    T& operator*() const noexcept {
#if ZEVOROREZA_DIAGNOSTICS
        detail::checkHeld(m_p, "operator*", typeid(Ptr), this);
#endif
        return *m_p;
    }
    //! true when the handle holds p (null for an empty handle)
    //! test a handle with h != nullptr: `if (h)` is ambiguous, as the handle
    //! converts both to T* and to IUnknown*
    bool operator==(T* p) const noexcept { return m_p == p; }
    //! true when the handle does not hold p
    bool operator!=(T* p) const noexcept { return m_p != p; }

private:
    // Members, not just calls of the shared helpers: every handle exports
    // them, and a client built unoptimised calls them there.
    static void addRef(T* p) noexcept { detail::addRefIfAny(p); }
    static void release(T* p) noexcept { detail::releaseIfAny(p); }

    T* m_p;
};

// -- comparisons and hashing ------------------------------------------------
//
// Handles compare, order and hash by the pointer they hold, so they serve as
// keys of std::set, std::map and std::unordered_map and sort with the
// standard algorithms. Header-only: nothing of it is exported.
//
//   h1 == h2, h1 != h2, h1 < h2       // the pointers held (std::less order)
//   h == nullptr, nullptr != h        // the test for an empty handle
//   p == h, h == p                    // against a plain T*

//! whether a and b hold the same object (or are both empty); no count changes
template <class T>
bool operator==(const Ptr<T>& a, const Ptr<T>& b) noexcept {
    return a.get() == b.get();
}
//! whether a and b hold different objects; no count changes
template <class T>
bool operator!=(const Ptr<T>& a, const Ptr<T>& b) noexcept {
    return a.get() != b.get();
}
//! orders handles by the pointer held (std::less), so they serve as keys of ordered containers
template <class T>
bool operator<(const Ptr<T>& a, const Ptr<T>& b) noexcept {
    return std::less<T*>()(a.get(), b.get());
}
//! b < a
template <class T>
bool operator>(const Ptr<T>& a, const Ptr<T>& b) noexcept {
    return b < a;
}
//! !(b < a)
template <class T>
bool operator<=(const Ptr<T>& a, const Ptr<T>& b) noexcept {
    return !(b < a);
}
//! !(a < b)
template <class T>
bool operator>=(const Ptr<T>& a, const Ptr<T>& b) noexcept {
    return !(a < b);
}

//! whether h is empty
template <class T>
bool operator==(const Ptr<T>& h, std::nullptr_t) noexcept {
    return h.get() == nullptr;
}
//! whether h is empty
template <class T>
bool operator==(std::nullptr_t, const Ptr<T>& h) noexcept {
    return h.get() == nullptr;
}
//! whether h holds an object
template <class T>
bool operator!=(const Ptr<T>& h, std::nullptr_t) noexcept {
    return h.get() != nullptr;
}
//! whether h holds an object
template <class T>
bool operator!=(std::nullptr_t, const Ptr<T>& h) noexcept {
    return h.get() != nullptr;
}

// The handle on the left is the member operator==(T*) and operator!=(T*).
//! whether h holds p; the handle keeps its reference, p gains none
template <class T>
bool operator==(T* p, const Ptr<T>& h) noexcept {
    return h.get() == p;
}
//! whether h holds another object than p
template <class T>
bool operator!=(T* p, const Ptr<T>& h) noexcept {
    return h.get() != p;
}

//! \brief A handle to p's object if it is of class Handle::element_type; an
//! empty handle if it is of another class, or null.
//!
//! \code
//! IUnknown* unknown = order->m_sp1;
//! CGroupDataPtr group = zevororeza::handle_cast<CGroupDataPtr>(unknown);
//! if (group != nullptr) { /* a CGroupData, with one more reference */ }
//! \endcode
//!
//! The class is found from p's type information (dynamic_cast), which every
//! class of the library exports, so the cast works across modules. p must
//! be null or an object of a C++ class: every counted object is one, and so
//! is any object whose class derives from IUnknown in C++.
template <class Handle>
Handle handle_cast(IUnknown* p) noexcept {
    using T = typename Handle::element_type;
    static_assert(std::is_same<Handle, Ptr<T>>::value,
                  "handle_cast makes handles: name one, as in handle_cast<CGroupDataPtr>");
    return Handle(dynamic_cast<T*>(p));  // null for null, as for another class
}

//! \brief A handle to fresh, an object just returned by a factory
//! (CreateInstance, CreateCopy): count 0, seen by nobody else. Its first
//! count is a plain store, as in the default constructor; empty if fresh is null.
//!
//! \code
//! auto copy = zevororeza::adopt_new(CIMTextMessageVector::CreateCopy(*messages));  // count 1
//! \endcode
//!
//! For any other pointer use Ptr(p), which takes a reference of its own:
//! adopting an object that somebody already holds loses their count.
template <class T>
Ptr<T> adopt_new(T* fresh) noexcept {
    static_assert(std::is_base_of<CZL_ParamImpl, T>::value, "adopt_new takes a counted object from its factory");
    Ptr<T> h(nullptr);
    detail::adoptNew(fresh);
    h.Attach(fresh);
    return h;
}

#if ZEVOROREZA_DIAGNOSTICS
template <class T>
void detail::InCollection::handedOver(const Ptr<T>& element) const noexcept {
    if (element.get() != nullptr) {
        library_built_with_ZEVOROREZA_DIAGNOSTICS::handedOver(element.get());
    }
}
#endif

}  // namespace zevororeza

namespace std {

//! hashes the pointer held, consistent with operator==
template <class T>
struct hash<zevororeza::Ptr<T>> {
    //! the hash of the pointer h holds; no count changes
    size_t operator()(const zevororeza::Ptr<T>& h) const noexcept { return hash<T*>()(h.get()); }
};

}  // namespace std

ZEVOROREZA_END_DECLARATIONS
