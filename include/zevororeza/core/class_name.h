//! \file
//! \brief zevororeza::className, the name of a class as the library's users
//! know it, for messages: "CGroupData", "CGroupDataList".
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <typeinfo>

// The Itanium ABI's demangler, where names are mangled that way (not under
// the Microsoft ABI, whose names need no demangling).
#if !defined(_MSC_VER) && defined(__has_include)
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define ZEVOROREZA_HAS_CXXABI_ 1
#endif
#endif

namespace zevororeza {

namespace detail {

inline void eraseAll(std::string& s, std::string_view what) {
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) {
        s.erase(at, what.size());
    }
}

//! "zevororeza::ListCollection<X>" -> "XList", the name its alias gives it
inline bool renameCollection(std::string& s, std::string_view templ, std::string_view suffix) {
    if (s.size() > templ.size() + 1 && s.compare(0, templ.size(), templ) == 0 && s.back() == '>') {
        s = s.substr(templ.size(), s.size() - templ.size() - 1);
        s += suffix;
        return true;
    }
    return false;
}

}  // namespace detail

//! the name of a class as the library's users know it ("CGroupData",
//! "CGroupDataList"); other classes by their demangled name where the
//! compiler's runtime can demangle, by type.name() elsewhere
inline std::string className(const std::type_info& type) {
    std::string name;
#if defined(ZEVOROREZA_HAS_CXXABI_)
    struct Demangled {
        char* text;
        ~Demangled() { std::free(text); }
    };
    int status = 0;
    const Demangled demangled{abi::__cxa_demangle(type.name(), nullptr, nullptr, &status)};
    name = status == 0 && demangled.text != nullptr ? demangled.text : type.name();
#else
    name = type.name();
    detail::eraseAll(name, "class ");
    detail::eraseAll(name, "struct ");
#endif
    if (!detail::renameCollection(name, "zevororeza::ListCollection<", "List")) {
        detail::renameCollection(name, "zevororeza::VectorCollection<", "Vector");
    }
    return name;
}

}  // namespace zevororeza
