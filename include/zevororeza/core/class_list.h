//! \file
//! \brief The lists of the library's classes, as C++ reads them.
//!
//! Each family header names its classes once, in three list macros that take
//! the name of another macro and apply it to each class:
//!
//! \code
//! #define ZEVOROREZA_GROUPS_CONTACTS_RECORDS(X) X(CGroupData) X(CContactData) ...
//! #define ZEVOROREZA_GROUPS_CONTACTS_LISTS(X) X(CGroupData) ...    // CGroupDataList, ...
//! #define ZEVOROREZA_GROUPS_CONTACTS_VECTORS(X) X(LocalAddContact) // LocalAddContactVector
//! \endcode
//!
//! The lists and vectors name the element: the collection of element E is
//! ListCollection<E>, named EList, or VectorCollection<E>, named EVector.
//! Everything that must name every class is written over these lists: the
//! declarations and definitions of the exported instantiations, the tables
//! of the diagnostics build and the type lists (zevororeza::classes, in
//! zevororeza.h) that programs and tests iterate.
#pragma once

#include <cstddef>
#include <type_traits>

#include <zevororeza/export.h>

namespace zevororeza {

//! \brief A list of types, as the class lists give them.
template <class... T>
struct TypeList {
    //! how many types the list holds
    static constexpr std::size_t size = sizeof...(T);
};

namespace detail {

template <class List>
struct DropFirst;
template <class First, class... T>
struct DropFirst<TypeList<First, T...>> {
    using type = TypeList<T...>;
};

template <class... Lists>
struct Concat;
template <>
struct Concat<> {
    using type = TypeList<>;
};
template <class... A>
struct Concat<TypeList<A...>> {
    using type = TypeList<A...>;
};
template <class... A, class... B, class... Rest>
struct Concat<TypeList<A...>, TypeList<B...>, Rest...> {
    using type = typename Concat<TypeList<A..., B...>, Rest...>::type;
};

template <template <class> class C, class List>
struct MapList;
template <template <class> class C, class... T>
struct MapList<C, TypeList<T...>> {
    using type = TypeList<C<T>...>;
};

}  // namespace detail

//! the types of all the lists, one after the other
template <class... Lists>
using ConcatLists = typename detail::Concat<Lists...>::type;

//! C<T> for each type T of List
template <template <class> class C, class List>
using MapList = typename detail::MapList<C, List>::type;

}  // namespace zevororeza

//! \brief The zevororeza::TypeList of a class list: ZEVOROREZA_TYPE_LIST(ZEVOROREZA_TRADE_RECORDS).
#define ZEVOROREZA_TYPE_LIST(LIST) \
    typename ::zevororeza::detail::DropFirst<::zevororeza::TypeList<void LIST(ZEVOROREZA_TYPE_LIST_ENTRY_)>>::type
//! one entry of ZEVOROREZA_TYPE_LIST
#define ZEVOROREZA_TYPE_LIST_ENTRY_(C) , C

//! \brief The collections of element E as a list names them: EList, EVector.
//! @{
#define ZEVOROREZA_LIST_OF(E) E##List
#define ZEVOROREZA_VECTOR_OF(E) E##Vector
//! @}

//! \brief The declarations of the library's instantiations, one class at a
//! time: applied to a family's lists at the end of its header.
//! @{
#define ZEVOROREZA_EXTERN_HANDLE(R) ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<R>);
#define ZEVOROREZA_EXTERN_LIST(E)                                                            \
    static_assert(std::is_same<ZEVOROREZA_LIST_OF(E), zevororeza::ListCollection<E>>::value, \
                  "the list collection of " #E " is named " #E "List");                      \
    ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::ListCollection<E>);                               \
    ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<zevororeza::ListCollection<E>>);
#define ZEVOROREZA_EXTERN_VECTOR(E)                                                              \
    static_assert(std::is_same<ZEVOROREZA_VECTOR_OF(E), zevororeza::VectorCollection<E>>::value, \
                  "the vector collection of " #E " is named " #E "Vector");                      \
    ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<E>);                                 \
    ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<zevororeza::VectorCollection<E>>);
//! @}
