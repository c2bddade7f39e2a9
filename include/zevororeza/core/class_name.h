//! \file
//! \brief zevororeza::className, the name of a class as the library's users
//! know it, for messages: "CGroupData", "CGroupDataList".
#pragma once

#include <cstddef>
#include <cstdlib>
#include <initializer_list>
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

//! a type's name as the compiler's runtime gives it, demangled where names
//! are mangled; allocates with malloc only, never with operator new, so the
//! diagnostics build may name classes inside its hooks
class DemangledName {
public:
    explicit DemangledName(const std::type_info& type) noexcept : m_text(type.name()) {
#if defined(ZEVOROREZA_HAS_CXXABI_)
        int status = 0;
        m_owned = abi::__cxa_demangle(m_text, nullptr, nullptr, &status);
        if (status == 0 && m_owned != nullptr) {
            m_text = m_owned;
        }
#endif
    }
    ~DemangledName() { std::free(m_owned); }
    DemangledName(const DemangledName&) = delete;
    DemangledName& operator=(const DemangledName&) = delete;

    std::string_view view() const noexcept { return m_text; }

private:
    const char* m_text;
    char* m_owned = nullptr;
};

//! writes into out (size bytes, NUL-terminated, truncated if need be) the
//! name the library's users know a class by, from its demangled name:
//! "class " and "struct " dropped (Microsoft's runtime writes them), and
//! "zevororeza::ListCollection<X>" as "XList", the name its alias gives it
//! (VectorCollection as "XVector"). Never longer than the demangled name.
inline void userClassName(std::string_view name, char* out, std::size_t size) noexcept {
    if (size == 0) {
        return;
    }
    std::size_t n = 0;
    const auto isWordChar = [](char c) {
        return c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    for (std::size_t i = 0; i < name.size() && n + 1 < size;) {
        const bool wordStart = i == 0 || !isWordChar(name[i - 1]);
        bool dropped = false;
        for (const std::string_view key : {std::string_view("class "), std::string_view("struct ")}) {
            if (wordStart && name.compare(i, key.size(), key) == 0) {
                i += key.size();
                dropped = true;
                break;
            }
        }
        if (!dropped) {
            out[n++] = name[i++];
        }
    }
    out[n] = '\0';
    const std::string_view plain(out, n);
    struct Collection {
        std::string_view templ;
        std::string_view suffix;
    };
    for (const Collection c :
         {Collection{"zevororeza::ListCollection<", "List"}, Collection{"zevororeza::VectorCollection<", "Vector"}}) {
        if (plain.size() > c.templ.size() + 1 && plain.compare(0, c.templ.size(), c.templ) == 0 &&
            plain.back() == '>') {
            // The element's name moves to the front; the suffix is shorter
            // than the template's name, so it fits where that was.
            const std::size_t element = n - c.templ.size() - 1;
            for (std::size_t k = 0; k < element; ++k) {
                out[k] = out[c.templ.size() + k];
            }
            for (std::size_t k = 0; k < c.suffix.size(); ++k) {
                out[element + k] = c.suffix[k];
            }
            out[element + c.suffix.size()] = '\0';
            return;
        }
    }
}

}  // namespace detail

//! the name of a class as the library's users know it ("CGroupData",
//! "CGroupDataList"); other classes by their demangled name where the
//! compiler's runtime can demangle, by type.name() elsewhere
inline std::string className(const std::type_info& type) {
    const detail::DemangledName name(type);
    std::string out(name.view().size() + 1, '\0');
    detail::userClassName(name.view(), &out[0], out.size());
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

}  // namespace zevororeza
