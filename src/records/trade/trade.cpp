#include <zevororeza/records/trade/trade.h>

#include "core/create_instance.h"

#include "core/clear_and_copy.h"

using zevororeza::detail::clearAndCopy;

// The list is emptied before the copy, rather than assigned element by
// element, so the old records are released front to back and a failed copy
// leaves an empty list instead of a mix of old and new handles.
TradeOrderList& TradeOrderList::operator=(const TradeOrderList& other) {
    if (&m_list != &other.m_list) {
        clearAndCopy(m_list, other.m_list);
    }
    m_str1 = other.m_str1;
    m_n1 = other.m_n1;
    m_n2 = other.m_n2;
    return *this;
}

TradeItemList& TradeItemList::operator=(const TradeItemList& other) {
    if (&m_list != &other.m_list) {
        clearAndCopy(m_list, other.m_list);
    }
    return *this;
}

TradeOrder::~TradeOrder() = default;
TradeItem::~TradeItem() = default;
CGoodInfo::~CGoodInfo() = default;
TradeOrderList::~TradeOrderList() = default;
TradeItemList::~TradeItemList() = default;

TradeOrder* TradeOrder::CreateInstance() {
    return zevororeza::detail::createInstance<TradeOrder>([](void* p) { return new (p) TradeOrder; });
}
TradeItem* TradeItem::CreateInstance() {
    return zevororeza::detail::createInstance<TradeItem>([](void* p) { return new (p) TradeItem; });
}
CGoodInfo* CGoodInfo::CreateInstance() {
    return zevororeza::detail::createInstance<CGoodInfo>([](void* p) { return new (p) CGoodInfo; });
}
TradeOrderList* TradeOrderList::CreateInstance() {
    return zevororeza::detail::createInstance<TradeOrderList>([](void* p) { return new (p) TradeOrderList; });
}
TradeItemList* TradeItemList::CreateInstance() {
    return zevororeza::detail::createInstance<TradeItemList>([](void* p) { return new (p) TradeItemList; });
}

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<TradeOrder>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<TradeItem>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CGoodInfo>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<TradeOrderList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<TradeItemList>;
