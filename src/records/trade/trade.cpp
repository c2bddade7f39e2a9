#include <zevororeza/records/trade/trade.h>

#include "core/class_definitions.h"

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

ZEVOROREZA_DEFINE_FAMILY(ZEVOROREZA_TRADE)
