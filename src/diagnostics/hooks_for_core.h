// The one header through which the core calls into the diagnostics build
// (see <zevororeza/core/diagnostics.h>): the class of each object
// CreateInstance makes, and QueryInterface calls. Only the sources of
// src/diagnostics/ define these, and only that build has them.
#pragma once

#include <cstdint>
#include <typeinfo>

#include <zevororeza/core/param_impl.h>

#if ZEVOROREZA_DIAGNOSTICS

namespace zevororeza::diagnostics::detail {

constexpr std::uint16_t kUnknownClass = 0xFFFF;

// The index of a counted class in the table of every counted class, by its
// type information; kUnknownClass for another type.
std::uint16_t classIndexOf(const std::type_info& type) noexcept;

template <class T>
std::uint16_t classOf() noexcept {
    static const std::uint16_t index = classIndexOf(typeid(T));
    return index;
}

// A new object of class cls, count 0, just constructed by CreateInstance.
void created(CZL_ParamImpl* object, std::uint16_t cls) noexcept;

// Traps when object is already destroyed.
void queryInterface(CZL_ParamImpl* object) noexcept;

}  // namespace zevororeza::diagnostics::detail

#endif
