//! \file
//! \brief Records as text for logs and test failures: operator<< for every
//! counted class, and zevororeza::compareFields, the fields in which two
//! records differ. Header-only, written once over the field tables
//! (core/record_fields.h).
//!
//! \code
//! std::cout << *group << '\n';
//! //   CGroupData{m_n1=0, m_n2=3, m_str1="friends \"old\"", m_ll1=-1}
//! std::cout << zevororeza::compareFields(*a, *b) << '\n';
//! //   m_n2: 3 != 4; m_str1: "friends" != "family"
//! \endcode
//!
//! The form, one rule per field kind:
//! - a record: its class name, then `{name=value, ...}` in layout order;
//! - numbers in decimal, 8-bit values included;
//! - wide strings in double quotes, as UTF-8. `"` and `\` are written `\"`
//!   and `\\`; U+0000 to U+001F, U+007F to U+009F and lone surrogates, which
//!   a log could not show, and the units that could reorder or split a log
//!   line (the bidirectional controls U+202A to U+202E and U+2066 to U+2069,
//!   the separators U+2028 and U+2029) are written `\uXXXX` with four
//!   upper-case hex digits of the 16-bit unit. Everything else, surrogate
//!   pairs included, is its UTF-8 form;
//! - a handle or an interface reference: `null`, or the object it refers to
//!   as `<Class@0x1f2e3d count 2>` (class, address, reference count). An
//!   object that is no counted class has no count to show: `<Class@0x1f2e3d>`.
//!   Objects are named, never expanded, so records that refer to one another
//!   print in finite space;
//! - lists, vectors and sets: `[a, b, c]`, every element; maps:
//!   `{key: value, ...}`, every entry. A collection prints as a record whose
//!   one field holds its elements: `CGroupDataList{m_list=[<CGroupData@0x... count 2>]}`.
//!
//! Class names are the library's: CGroupDataList rather than the template
//! that implements it. toText gives the same text as a std::string; the
//! header itself needs no more of the streams than `<iosfwd>`. The class of an object behind an interface reference
//! comes from its type information, so that object must be one of a C++
//! class (as every object of the library is).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <zevororeza/core/class_name.h>
#include <zevororeza/core/handle.h>
#include <zevororeza/core/interface_ref.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/record_fields.h>
#include <zevororeza/core/utf8.h>
#include <zevororeza/core/wide_string.h>

namespace zevororeza {

// -- values, one writer per field kind -----------------------------------------

//! appends wide text to out in double quotes as UTF-8, with the escapes of this header
inline void appendQuoted(std::string& out, std::basic_string_view<WChar> text) {
    static const char digits[] = "0123456789ABCDEF";
    out.reserve(out.size() + text.size() + 2);
    out += '"';
    auto escape = [&](std::uint32_t unit) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) {
            out += digits[(unit >> shift) & 0xFu];
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint32_t u = static_cast<std::uint16_t>(text[i]);
        const std::uint32_t next = i + 1 < text.size() ? static_cast<std::uint16_t>(text[i + 1]) : 0u;
        if (u == '"' || u == '\\') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u < 0x20u || (u >= 0x7Fu && u <= 0x9Fu) || (u >= 0x2028u && u <= 0x202Eu) ||
                   (u >= 0x2066u && u <= 0x2069u)) {
            escape(u);  // a control, or a unit that reorders or splits the line
        } else if (u >= 0xD800u && u <= 0xDBFFu && next >= 0xDC00u && next <= 0xDFFFu) {
            detail::appendUtf8(out, 0x10000u + ((u - 0xD800u) << 10) + (next - 0xDC00u));
            ++i;
        } else if (u >= 0xD800u && u <= 0xDFFFu) {
            escape(u);  // a surrogate without its partner
        } else {
            detail::appendUtf8(out, u);
        }
    }
    out += '"';
}

namespace detail {

inline void appendAddress(std::string& out, const void* p) {
    static const char digits[] = "0123456789abcdef";
    std::uintptr_t v = reinterpret_cast<std::uintptr_t>(p);
    char buffer[2 * sizeof(v)];
    std::size_t n = 0;
    do {
        buffer[n++] = digits[v & 0xFu];
        v >>= 4;
    } while (v != 0);
    out += "0x";
    while (n > 0) {
        out += buffer[--n];
    }
}

//! <Class@0x... count N>; the count only for a counted object
inline void appendObject(std::string& out, const std::string& name, const void* address, const CZL_ParamImpl* counted) {
    out += '<';
    out += name;
    out += '@';
    appendAddress(out, address);
    if (counted != nullptr) {
        out += " count ";
        out += std::to_string(counted->m_refCount.load());
    }
    out += '>';
}

template <class V>
std::enable_if_t<std::is_integral<V>::value> appendValue(std::string& out, V v) {
    if constexpr (std::is_same<V, bool>::value) {
        out += v ? "true" : "false";
    } else if constexpr (std::is_signed<V>::value) {
        out += std::to_string(static_cast<long long>(v));
    } else {
        out += std::to_string(static_cast<unsigned long long>(v));
    }
}

inline void appendValue(std::string& out, const WString& s) { appendQuoted(out, s); }

inline void appendValue(std::string& out, const InterfaceRef& ref) {
    IUnknown* const p = ref.get();
    if (p == nullptr) {
        out += "null";
        return;
    }
    appendObject(out, className(typeid(*p)), p, dynamic_cast<const CZL_ParamImpl*>(p));
}

template <class T>
void appendValue(std::string& out, const Ptr<T>& h) {
    const T* const p = h.get();
    if (p == nullptr) {
        out += "null";
        return;
    }
    appendObject(out, className(typeid(T)), p, p);
}

template <class Range>
void appendSequence(std::string& out, const Range& range) {
    out += '[';
    const char* separator = "";
    for (const auto& element : range) {
        out += separator;
        appendValue(out, element);
        separator = ", ";
    }
    out += ']';
}

template <class V, class A>
void appendValue(std::string& out, const std::list<V, A>& c) {
    appendSequence(out, c);
}
template <class V, class A>
void appendValue(std::string& out, const std::vector<V, A>& c) {
    appendSequence(out, c);
}
template <class V, class C, class A>
void appendValue(std::string& out, const std::set<V, C, A>& c) {
    appendSequence(out, c);
}
template <class K, class V, class C, class A>
void appendValue(std::string& out, const std::map<K, V, C, A>& c) {
    out += '{';
    const char* separator = "";
    for (const auto& entry : c) {
        out += separator;
        appendValue(out, entry.first);
        out += ": ";
        appendValue(out, entry.second);
        separator = ", ";
    }
    out += '}';
}

// Interface references compare by the object held; every other kind has its own ==.
template <class V>
bool sameValue(const V& a, const V& b) {
    return a == b;
}
inline bool sameValue(const InterfaceRef& a, const InterfaceRef& b) { return a.get() == b.get(); }

template <class V>
std::string valueText(const V& v) {
    std::string out;
    appendValue(out, v);
    return out;
}

}  // namespace detail

//! wide text in double quotes as UTF-8, with the escapes of this header
inline std::string quoted(std::basic_string_view<WChar> text) {
    std::string out;
    appendQuoted(out, text);
    return out;
}

//! record r in the form of this header: `Class{m_a=..., m_b=...}`
template <class R>
std::string toText(const R& r) {
    static_assert(HasRecordFields<R>::value, "toText needs a counted class with a field table (RecordFields)");
    std::string out = className(typeid(R));
    out += '{';
    const char* separator = "";
    forEachField<R>([&](const auto& f) {
        out += separator;
        out += f.name;
        out += '=';
        detail::appendValue(out, r.*(f.member));
        separator = ", ";
    });
    out += '}';
    return out;
}

//! a handle as `<Class@0x... count N>`, or `null` when it is empty
template <class T>
std::string toText(const Ptr<T>& h) {
    return detail::valueText(h);
}

//! writes a handle as toText does
template <class Traits, class T>
std::basic_ostream<char, Traits>& operator<<(std::basic_ostream<char, Traits>& os, const Ptr<T>& h) {
    return os << toText(h);
}

// -- comparison -----------------------------------------------------------------

//! \brief One field in which two records differ, with both values as text.
struct FieldDifference {
    const char* name;  //!< the field: "m_str1"
    std::string left;  //!< its value in the first record, in the form of toText
    std::string right;  //!< its value in the second record
};

//! \brief The fields in which two records differ, in layout order; empty
//! when every field is equal.
struct FieldDifferences {
    std::vector<FieldDifference> fields;  //!< one per differing field

    //! true when no field differs
    bool empty() const noexcept { return fields.empty(); }
    //! the names of the differing fields, in layout order
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const FieldDifference& d : fields) {
            out.emplace_back(d.name);
        }
        return out;
    }
    //! `m_n2: 3 != 4; m_str1: "a" != "b"`, or `no field differs`
    std::string text() const {
        if (fields.empty()) {
            return "no field differs";
        }
        std::string out;
        for (const FieldDifference& d : fields) {
            if (!out.empty()) {
                out += "; ";
            }
            out += d.name;
            out += ": ";
            out += d.left;
            out += " != ";
            out += d.right;
        }
        return out;
    }
};

//! writes d.text()
template <class Traits>
std::basic_ostream<char, Traits>& operator<<(std::basic_ostream<char, Traits>& os, const FieldDifferences& d) {
    return os << d.text();
}

//! the fields in which a and b differ. Values compare as the record's copy
//! makes them equal: numbers and text by value, handles and interface
//! references by the object they refer to, containers element by element.
template <class R>
FieldDifferences compareFields(const R& a, const R& b) {
    static_assert(HasRecordFields<R>::value, "compareFields needs a counted class with a field table (RecordFields)");
    FieldDifferences out;
    forEachField<R>([&](const auto& f) {
        const auto& x = a.*(f.member);
        const auto& y = b.*(f.member);
        if (!detail::sameValue(x, y)) {
            out.fields.push_back({f.name, detail::valueText(x), detail::valueText(y)});
        }
    });
    return out;
}

}  // namespace zevororeza

//! writes any record or collection of the library as zevororeza::toText does
//! (records are at global scope, so argument-dependent lookup finds this for
//! all of them, and for the collections through their record)
template <class Traits, class R, class = std::enable_if_t<zevororeza::HasRecordFields<R>::value>>
std::basic_ostream<char, Traits>& operator<<(std::basic_ostream<char, Traits>& os, const R& r) {
    return os << zevororeza::toText(r);
}
