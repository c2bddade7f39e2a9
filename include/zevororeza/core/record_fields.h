//! \file
//! \brief zevororeza::RecordFields, the field table of every counted class:
//! each data member's name and member pointer, in layout order.
//!
//! \code
//! zevororeza::forEachField<CGroupData>([&](auto field) {
//!     std::cout << field.name << '\n';       // m_n1, m_n2, m_str1, m_ll1
//!     use(group->*field.member);             // the member itself
//! });
//! \endcode
//!
//! Each record's header specialises RecordFields next to the class; the list
//! and vector collections share one table each. The tables are header-only
//! and constexpr: they add nothing to what the library exports. The printing
//! and comparison of records (core/record_text.h) are written once over them.
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace zevororeza {

//! \brief One data member of a record: its name and its member pointer.
template <class R, class M>
struct FieldInfo {
    using record_type = R;  //!< the class the member belongs to
    const char* name;  //!< as declared: "m_str1"
    M R::*member;  //!< r.*member is the field of record r
};

//! a table entry: the member's name and pointer
template <class R, class M>
constexpr FieldInfo<R, M> field(const char* name, M R::*member) noexcept {
    return {name, member};
}

//! \brief The field table of counted class R: a static constexpr fields()
//! returning a std::tuple of FieldInfo, one per data member in layout order.
//! Specialised for every counted class; there is no general definition.
template <class R>
struct RecordFields;

//! whether R has a field table
template <class R, class = void>
struct HasRecordFields : std::false_type {};
template <class R>
struct HasRecordFields<R, std::void_t<decltype(RecordFields<R>::fields())>> : std::true_type {};

//! the number of data members of R
template <class R>
constexpr std::size_t fieldCount() noexcept {
    return std::tuple_size<decltype(RecordFields<R>::fields())>::value;
}

namespace detail {

template <class R, class A, class B>
constexpr bool sameMember(A R::*a, B R::*b) noexcept {
    if constexpr (std::is_same<A, B>::value) {
        return a == b;
    } else {
        return false;
    }
}

//! whether R's field table names each of its members once
template <class R>
constexpr bool eachFieldOnce() noexcept {
    constexpr auto fields = RecordFields<R>::fields();
    return std::apply(
        [&](const auto&... f) {
            const auto timesListed = [&](const auto& one) {
                return std::apply(
                    [&](const auto&... g) { return (0 + ... + (sameMember(one.member, g.member) ? 1 : 0)); }, fields);
            };
            return (true && ... && (timesListed(f) == 1));
        },
        fields);
}

}  // namespace detail

//! calls fn(field) with the FieldInfo of every data member of R, in layout order
template <class R, class Fn>
constexpr void forEachField(Fn&& fn) {
    static_assert(detail::eachFieldOnce<R>(), "the field table of this record lists a member twice");
    std::apply([&](const auto&... f) { (static_cast<void>(fn(f)), ...); }, RecordFields<R>::fields());
}

}  // namespace zevororeza
