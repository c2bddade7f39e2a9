/*
 * Builds the library side of two counted records and their vector collections: each factory
 * returns an object at count 0, which a handle or an AddRef must take over, and the explicit
 * instantiations generate the handle and collection code here instead of leaving it to implicit
 * instantiation.
 */
#include <zevororeza/records/trade/promotion.h>

#include "core/create_instance.h"

#include "core/collection_impl.h"

Advertisement::~Advertisement() = default;
PaString::~PaString() = default;

Advertisement* Advertisement::CreateInstance() {
    return zevororeza::detail::createInstance<Advertisement>([](void* p) { return new (p) Advertisement; });
}
PaString* PaString::CreateInstance() {
    return zevororeza::detail::createInstance<PaString>([](void* p) { return new (p) PaString; });
}

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<Advertisement>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<PaString>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<Advertisement>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<PaString>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<AdvertisementVector>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<PaStringVector>;
