// Test-only stand-in: the global allocation functions and std::nothrow as
// the compiler runtime declares them.
#pragma once
#include <vcruntime.h>

namespace std {
struct nothrow_t {
    // Being explicit, it keeps a bare {} argument from turning into a nothrow_t and selecting the
    // nothrow overloads by accident.
    explicit nothrow_t() = default;
};
extern nothrow_t const nothrow;
// A scoped enum does not convert to or from size_t implicitly, so delete(void*, size_t) and
// delete(void*, align_val_t) stay distinct overloads.
enum class align_val_t : size_t {};
}  // namespace std

// Without noexcept, failure is reported by an exception and a new expression does not test the
// result for null. The nothrow forms are noexcept and report failure by returning null.
[[nodiscard]] void* __cdecl operator new(size_t);
[[nodiscard]] void* __cdecl operator new(size_t, std::nothrow_t const&) noexcept;
[[nodiscard]] void* __cdecl operator new[](size_t);
[[nodiscard]] void* __cdecl operator new[](size_t, std::nothrow_t const&) noexcept;
void __cdecl operator delete(void*) noexcept;
// A delete expression does not pick this form; it runs when a constructor throws inside a new
// (std::nothrow) expression.
void __cdecl operator delete(void*, std::nothrow_t const&) noexcept;
void __cdecl operator delete[](void*) noexcept;
void __cdecl operator delete[](void*, std::nothrow_t const&) noexcept;
void __cdecl operator delete(void*, size_t) noexcept;
void __cdecl operator delete[](void*, size_t) noexcept;
[[nodiscard]] void* __cdecl operator new(size_t, std::align_val_t);
[[nodiscard]] void* __cdecl operator new(size_t, std::align_val_t, std::nothrow_t const&) noexcept;
[[nodiscard]] void* __cdecl operator new[](size_t, std::align_val_t);
[[nodiscard]] void* __cdecl operator new[](size_t, std::align_val_t, std::nothrow_t const&) noexcept;
void __cdecl operator delete(void*, std::align_val_t) noexcept;
void __cdecl operator delete(void*, std::align_val_t, std::nothrow_t const&) noexcept;
void __cdecl operator delete[](void*, std::align_val_t) noexcept;
void __cdecl operator delete[](void*, std::align_val_t, std::nothrow_t const&) noexcept;
void __cdecl operator delete(void*, size_t, std::align_val_t) noexcept;
void __cdecl operator delete[](void*, size_t, std::align_val_t) noexcept;

#ifndef __PLACEMENT_NEW_INLINE
#define __PLACEMENT_NEW_INLINE
// The size is ignored, so the caller must supply enough suitably aligned room at where.
[[nodiscard]] inline void* __cdecl operator new(size_t, void* where) noexcept { return where; }
// Called if a constructor throws during placement new. It frees nothing, because the storage
// belongs to the caller.
inline void __cdecl operator delete(void*, void*) noexcept {}
#endif
#ifndef __PLACEMENT_VEC_NEW_INLINE
#define __PLACEMENT_VEC_NEW_INLINE
[[nodiscard]] inline void* __cdecl operator new[](size_t, void* where) noexcept { return where; }
inline void __cdecl operator delete[](void*, void*) noexcept {}
#endif
