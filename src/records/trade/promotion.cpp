#include <zevororeza/records/trade/promotion.h>

#include "core/collection_impl.h"

Advertisement::~Advertisement() = default;
PaString::~PaString() = default;

Advertisement* Advertisement::CreateInstance() { return new Advertisement; }
PaString* PaString::CreateInstance() { return new PaString; }

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<Advertisement>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<PaString>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<Advertisement>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::VectorCollection<PaString>;

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<AdvertisementVector>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<PaStringVector>;
