#include <zevororeza/records/trade/trade.h>

#include "core/collection_impl.h"

using zevororeza::detail::clear_and_copy;

// The list is emptied before the copy, rather than assigned element by
// element, so the old records are released front to back and a failed copy
// leaves an empty list instead of a mix of old and new handles.
TradeOrderList& TradeOrderList::operator=(const TradeOrderList& other) {
    if (&m_list != &other.m_list) {
        clear_and_copy(m_list, other.m_list);
    }
    m_str1 = other.m_str1;
    m_n1 = other.m_n1;
    m_n2 = other.m_n2;
    return *this;
}

TradeItemList& TradeItemList::operator=(const TradeItemList& other) {
    if (&m_list != &other.m_list) {
        clear_and_copy(m_list, other.m_list);
    }
    return *this;
}

TradeOrder::~TradeOrder() = default;
TradeItem::~TradeItem() = default;
CGoodInfo::~CGoodInfo() = default;
TradeOrderList::~TradeOrderList() = default;
TradeItemList::~TradeItemList() = default;

TradeOrder* TradeOrder::CreateInstance() { return new TradeOrder; }
TradeItem* TradeItem::CreateInstance() { return new TradeItem; }
CGoodInfo* CGoodInfo::CreateInstance() { return new CGoodInfo; }
TradeOrderList* TradeOrderList::CreateInstance() { return new TradeOrderList; }
TradeItemList* TradeItemList::CreateInstance() { return new TradeItemList; }

template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<TradeOrder>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<TradeItem>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CGoodInfo>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<TradeOrderList>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<TradeItemList>;
