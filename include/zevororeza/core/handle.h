// Counted handles: one reference to one counted object.
//
//   CGroupDataPtr group;                  // new record, count 1
//   CGroupDataPtr alias = group;          // same record, count 2
//   group->m_str1 = ZTEXT("friends");           // fields through operator->
//   CGroupDataPtr none(false);            // empty, nothing created
//   none = alias;                         // count 3
//   none = CGroupDataPtr(false);          // count 2
//   CGroupData* raw = alias.Detach();     // the caller now owns alias's reference
//   alias.Attach(raw);                    // ...and hands it back: still 2
//
// Every counted class T has its handle T##Ptr, an alias of Ptr<T> that the
// library instantiates and exports. The handle owns exactly one reference
// while it is not empty; copying it copies the reference, never the object.
#pragma once

#include <cstddef>
#include <type_traits>

#include <zevororeza/core/com.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/export.h>

namespace zevororeza {

template <class T>
class ZEVOROREZA_EXPORT Ptr final {
    // Pointers to other counted classes are refused, so that twin records
    // never slip into each other's handles through the IUnknown overloads.
    template <class U>
    using ForeignCounted = std::enable_if_t<std::is_base_of<CZL_ParamImpl, U>::value &&
                                            !std::is_same<U, T>::value>;

public:
    // -- construction -------------------------------------------------------

    //! a new object from T::CreateInstance(), count 1 (empty if it gave null)
    Ptr() : m_p(T::CreateInstance()) { addRef(m_p); }
    //! true: as the default constructor; false: empty, nothing created
    explicit Ptr(bool create) : m_p(create ? T::CreateInstance() : nullptr) { addRef(m_p); }
    //! empty
    explicit Ptr(std::nullptr_t) noexcept : m_p(nullptr) {}
    //! takes a reference of its own on p (if not null)
    explicit Ptr(T* p) noexcept : m_p(p) { addRef(m_p); }
    //! as Ptr(T*): p is taken to point to a T, unchecked
    explicit Ptr(IUnknown* p) noexcept : m_p(static_cast<T*>(p)) { addRef(m_p); }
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
        T* const p = other.m_p;
        if (p != m_p) {
            addRef(p);
            T* const old = m_p;
            m_p = p;
            release(old);
        }
        return p;
    }
    //! takes over other's reference, leaving other empty; returns the pointer held
    T* operator=(Ptr&& other) noexcept {
        T* const p = other.m_p;
        if (this != &other) {
            other.m_p = nullptr;
            T* const old = m_p;
            m_p = p;
            release(old);
        }
        return p;
    }

    // -- modifiers ----------------------------------------------------------

    //! takes over the caller's reference on p without counting; the
    //! reference held before is released. Attaching the held pointer changes nothing.
    void Attach(IUnknown* p) noexcept {
        T* const q = static_cast<T*>(p);
        if (q != m_p) {
            T* const old = m_p;
            m_p = q;
            release(old);
        }
    }
    template <class U, class = ForeignCounted<U>>
    void Attach(U*) = delete;
    //! hands the reference to the caller without counting; post: empty
    T* Detach() noexcept {
        T* const p = m_p;
        m_p = nullptr;
        return p;
    }

    // -- access (no test for null) ------------------------------------------

    operator T*() const noexcept { return m_p; }
    operator IUnknown*() const noexcept { return m_p; }
    T* operator->() const noexcept { return m_p; }
    T& operator*() const noexcept { return *m_p; }
    bool operator==(T* p) const noexcept { return m_p == p; }
    bool operator!=(T* p) const noexcept { return m_p != p; }

private:
    static void addRef(T* p) noexcept {
        if (p != nullptr) {
            p->AddRef();
        }
    }
    static void release(T* p) noexcept {
        if (p != nullptr) {
            p->Release();
        }
    }

    T* m_p;
};

}  // namespace zevororeza
