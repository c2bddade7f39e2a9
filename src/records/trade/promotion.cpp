#include <zevororeza/records/trade/promotion.h>

#include "core/collection_impl.h"

Advertisement::~Advertisement() = default;
PaString::~PaString() = default;

Advertisement* Advertisement::CreateInstance() { return new Advertisement; }
PaString* PaString::CreateInstance() { return new PaString; }

template class zevororeza::Ptr<Advertisement>;
template class zevororeza::Ptr<PaString>;

template class zevororeza::VectorCollection<Advertisement>;
template class zevororeza::VectorCollection<PaString>;

template class zevororeza::Ptr<AdvertisementVector>;
template class zevororeza::Ptr<PaStringVector>;
