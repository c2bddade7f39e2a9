// The library's own definitions for every counted class of a class list
// (zevororeza/core/class_list.h), one class at a time: each family's source
// applies them to its lists, so a class the lists leave out has no
// destructor, no CreateInstance and no exported instantiations.
#pragma once

#include "core/create_instance.h"

// The destructor and CreateInstance of counted class C.
#define ZEVOROREZA_DEFINE_COUNTED(C)                                                       \
    C::~C() = default;                                                                     \
    C* C::CreateInstance() {                                                               \
        return ::zevororeza::detail::createInstance<C>([](void* p) { return new (p) C; }); \
    }

// The exported instantiations: the handle of a record or string container,
// and a collection of element E with its handle.
#define ZEVOROREZA_INSTANTIATE_HANDLE(C) template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<C>;
#define ZEVOROREZA_INSTANTIATE_LIST(E)                                       \
    template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::ListCollection<E>; \
    template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<zevororeza::ListCollection<E>>;
#define ZEVOROREZA_INSTANTIATE_VECTOR(E)                                       \
    template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<E>; \
    template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<zevororeza::VectorCollection<E>>;

// Everything a family's source defines for the classes of its lists.
#define ZEVOROREZA_DEFINE_FAMILY(FAMILY)                                                        \
    FAMILY##_RECORDS(ZEVOROREZA_DEFINE_COUNTED) FAMILY##_RECORDS(ZEVOROREZA_INSTANTIATE_HANDLE) \
        FAMILY##_LISTS(ZEVOROREZA_INSTANTIATE_LIST) FAMILY##_VECTORS(ZEVOROREZA_INSTANTIATE_VECTOR)
