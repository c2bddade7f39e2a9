// How every CreateInstance allocates. Only the library's own sources
// include this file.
#pragma once

#include <cstddef>
#include <new>

#include "diagnostics/hooks_for_core.h"

namespace zevororeza {
namespace detail {

// The ordinary operator new, so running out of memory raises as usual. An
// allocator that reports failure by returning null gives null, with nothing
// constructed; a constructor that raises frees the memory before the
// exception goes on. The null test sits here, once, and not on every
// new-expression of the library, so the placement-constructions of
// collection growth and copies carry none.
//
//   T* T::CreateInstance() { return detail::createInstance<T>([](void* p) { return new (p) T; }); }
//
// `construct` is a lambda of T's own member so that protected constructors
// stay reachable.
template <class T, class Construct>
T* createInstance(Construct construct) {
    void* p = ::operator new(sizeof(T));
    // The compiler may take the throwing operator new never to return null:
    // it is told nothing about p, so the test below stays.
#if defined(__GNUC__)
    asm("" : "+r"(p));
#else
    void* volatile unknown = p;
    p = unknown;
#endif
    if (p == nullptr) {
        return nullptr;
    }
    try {
#if ZEVOROREZA_DIAGNOSTICS
        T* const object = construct(p);
        diagnostics::detail::created(object, diagnostics::detail::classOf<T>());
        return object;
#else
        return construct(p);
#endif
    } catch (...) {
        ::operator delete(p);
        throw;
    }
}

}  // namespace detail
}  // namespace zevororeza
