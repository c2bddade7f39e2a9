// Test-only stand-in: std::type_info with the compiler runtime's layout (a
// cached undecorated name and the decorated one), bad_cast and bad_typeid.
#pragma once
#include <vcruntime_exception.h>

extern "C" {
// The array of one is only the start of the decorated name; the characters run on past the
// declared end, so sizeof does not give the real size of a descriptor.
struct __std_type_info_data {
    char const* _UndecoratedName;
    char const _DecoratedName[1];
};
_VCRTIMP int __cdecl __std_type_info_compare(__std_type_info_data const*, __std_type_info_data const*);
_VCRTIMP size_t __cdecl __std_type_info_hash(__std_type_info_data const*);
_VCRTIMP char const* __cdecl __std_type_info_name(__std_type_info_data*, struct __type_info_node*);
}

#pragma warning(push)
#pragma warning(disable : 4577)
class type_info {
public:
    // A copy would take just the first character of the name, so descriptors are handled by
    // reference or pointer.
    type_info(type_info const&) = delete;
    type_info& operator=(type_info const&) = delete;
    size_t hash_code() const noexcept { return __std_type_info_hash(&_Data); }
    bool operator==(type_info const& other) const noexcept {
        // The runtime compares the types' names, so two descriptors of one type in different
        // modules can still be equal.
        return __std_type_info_compare(&_Data, &other._Data) == 0;
    }
    bool operator!=(type_info const& other) const noexcept { return !(*this == other); }
    bool before(type_info const& other) const noexcept { return __std_type_info_compare(&_Data, &other._Data) < 0; }
    char const* name() const noexcept { return __std_type_info_name(&_Data, nullptr); }
    char const* raw_name() const noexcept { return _Data._DecoratedName; }
    // Being virtual, it puts a vtable pointer ahead of _Data, as in the descriptors the compiler
    // emits.
    virtual ~type_info() noexcept;

private:
    // Mutable because name() is const, yet hands the runtime a pointer through which the
    // undecorated name can be cached.
    mutable __std_type_info_data _Data;
};
#pragma warning(pop)

namespace std {
using ::type_info;

class bad_cast : public exception {
public:
    bad_cast() noexcept : exception("bad cast", 1) {}
};

class bad_typeid : public exception {
public:
    bad_typeid() noexcept : exception("bad typeid", 1) {}
};
}  // namespace std
