// Trade records: orders and items wrapping an interface reference, goods,
// and the records that gather orders and items in a list, with their handles.
//
//   TradeOrderPtr order;                  // new record, count 1
//   order->m_sp1 = peer;                  // the record holds a reference on peer
//   TradeOrderListPtr orders;             // new record with an empty list
//   orders->m_list.push_back(order);      // the list holds one more: count 2
//   TradeOrderList copy(*orders);         // shares the order: count 3, peer unchanged
//
// TradeOrderList and TradeItemList are records, not collections: callers work
// on m_list with the list's own operations. Copying a list record shares the
// records in it; assigning one empties the target's list and then copies the
// source's handles, so a failure part-way leaves that list empty.
// TradeOrder and TradeItem hold the same field but stay distinct classes with
// distinct handles.
#pragma once

#include <cstdint>
#include <list>

#include <zevororeza/core/handle.h>
#include <zevororeza/core/interface_ref.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

class ZEVOROREZA_EXPORT TradeOrder : public CZL_ParamImpl {
public:
    TradeOrder() = default;
    TradeOrder(const TradeOrder&) = default;
    TradeOrder& operator=(const TradeOrder&) = default;
    ~TradeOrder() override;
    static TradeOrder* CreateInstance();

    zevororeza::InterfaceRef m_sp1;
};

// Declared ahead of the list below: TradeOrderList holds these handles.
using TradeOrderPtr = zevororeza::Ptr<TradeOrder>;
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<TradeOrder>);

class ZEVOROREZA_EXPORT TradeItem : public CZL_ParamImpl {
public:
    TradeItem() = default;
    TradeItem(const TradeItem&) = default;
    TradeItem& operator=(const TradeItem&) = default;
    ~TradeItem() override;
    static TradeItem* CreateInstance();

    zevororeza::InterfaceRef m_sp1;
};

// Declared ahead of the list below: TradeItemList holds these handles.
using TradeItemPtr = zevororeza::Ptr<TradeItem>;
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<TradeItem>);

class ZEVOROREZA_EXPORT CGoodInfo : public CZL_ParamImpl {
public:
    CGoodInfo() = default;
    CGoodInfo(const CGoodInfo&) = default;
    CGoodInfo& operator=(const CGoodInfo&) = default;
    ~CGoodInfo() override;
    static CGoodInfo* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::InterfaceRef m_sp1;
};

class ZEVOROREZA_EXPORT TradeOrderList : public CZL_ParamImpl {
public:
    TradeOrderList() = default;
    //! the source's handles in order: every order gains one reference
    TradeOrderList(const TradeOrderList&) = default;
    //! empties the list, then copies the source's handles; a failure there
    //! leaves the list empty. Assigning the record to itself changes nothing.
    TradeOrderList& operator=(const TradeOrderList& other);
    ~TradeOrderList() override;
    static TradeOrderList* CreateInstance();

    std::list<TradeOrderPtr> m_list;
    zevororeza::WString m_str1;
    std::int32_t m_n1 = 0;  // no default of its own; zeroed
    std::int32_t m_n2 = 0;  // no default of its own; zeroed
};

class ZEVOROREZA_EXPORT TradeItemList : public CZL_ParamImpl {
public:
    TradeItemList() = default;
    //! the source's handles in order: every item gains one reference
    TradeItemList(const TradeItemList&) = default;
    //! empties the list, then copies the source's handles; a failure there
    //! leaves the list empty. Assigning the record to itself changes nothing.
    TradeItemList& operator=(const TradeItemList& other);
    ~TradeItemList() override;
    static TradeItemList* CreateInstance();

    std::list<TradeItemPtr> m_list;
};

// -- handles ------------------------------------------------------------------

using CGoodInfoPtr = zevororeza::Ptr<CGoodInfo>;
using TradeOrderListPtr = zevororeza::Ptr<TradeOrderList>;
using TradeItemListPtr = zevororeza::Ptr<TradeItemList>;

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CGoodInfo>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<TradeOrderList>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<TradeItemList>);
