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
//! \file
//! \brief Trade orders, items and goods, and the records that gather orders and items in a list.
//!
//! Every record here is counted (CZL_ParamImpl): made by its CreateInstance
//! at count 0, or by default-constructing its handle (count 1), and
//! destroyed inside the library by the Release that drops its last
//! reference. A handle, a collection element and a field holding a handle
//! or an interface reference each own one reference.
#pragma once

#include <cstdint>
#include <list>

#include <zevororeza/core/handle.h>
#include <zevororeza/core/interface_ref.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

//! \brief A trade order, wrapping one interface reference.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! TradeOrderPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT TradeOrder : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    TradeOrder() = default;
    TradeOrder(const TradeOrder&) = default;
    TradeOrder& operator=(const TradeOrder&) = default;
    ~TradeOrder() override;
    static TradeOrder* CreateInstance();
    //! @}

    zevororeza::InterfaceRef m_sp1;  //!< counted interface reference, one reference on its object, default null
};

// Declared ahead of the list below: TradeOrderList holds these handles.
//! @{
//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
using TradeOrderPtr = zevororeza::Ptr<TradeOrder>;
//! @}
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<TradeOrder>);

//! \brief A trade item, wrapping one interface reference.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! TradeItemPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT TradeItem : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    TradeItem() = default;
    TradeItem(const TradeItem&) = default;
    TradeItem& operator=(const TradeItem&) = default;
    ~TradeItem() override;
    static TradeItem* CreateInstance();
    //! @}

    zevororeza::InterfaceRef m_sp1;  //!< counted interface reference, one reference on its object, default null
};

// Declared ahead of the list below: TradeItemList holds these handles.
//! @{
//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
using TradeItemPtr = zevororeza::Ptr<TradeItem>;
//! @}
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<TradeItem>);

//! \brief Goods: a wide string paired with an interface reference.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! CGoodInfoPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT CGoodInfo : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    CGoodInfo() = default;
    CGoodInfo(const CGoodInfo&) = default;
    CGoodInfo& operator=(const CGoodInfo&) = default;
    ~CGoodInfo() override;
    static CGoodInfo* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::InterfaceRef m_sp1;  //!< counted interface reference, one reference on its object, default null
};

//! \brief A list of trade orders, with a wide string and two counts.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! TradeOrderListPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT TradeOrderList : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    TradeOrderList() = default;
    //! the source's handles in order: every order gains one reference
    TradeOrderList(const TradeOrderList&) = default;
    //! empties the list, then copies the source's handles; a failure there
    //! leaves the list empty. Assigning the record to itself changes nothing.
    TradeOrderList& operator=(const TradeOrderList& other);
    ~TradeOrderList() override;
    static TradeOrderList* CreateInstance();
    //! @}

    std::list<TradeOrderPtr> m_list;  //!< embedded linked list of handles, one reference per element, default empty
    zevororeza::WString m_str1;  //!< wide string, default empty
    // no default of their own; zeroed
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
};

//! \brief A list of trade items.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! TradeItemListPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT TradeItemList : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    TradeItemList() = default;
    //! the source's handles in order: every item gains one reference
    TradeItemList(const TradeItemList&) = default;
    //! empties the list, then copies the source's handles; a failure there
    //! leaves the list empty. Assigning the record to itself changes nothing.
    TradeItemList& operator=(const TradeItemList& other);
    ~TradeItemList() override;
    static TradeItemList* CreateInstance();
    //! @}

    std::list<TradeItemPtr> m_list;  //!< embedded linked list of handles, one reference per element, default empty
};

// -- handles ------------------------------------------------------------------

//! @{
//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
using CGoodInfoPtr = zevororeza::Ptr<CGoodInfo>;
using TradeOrderListPtr = zevororeza::Ptr<TradeOrderList>;
using TradeItemListPtr = zevororeza::Ptr<TradeItemList>;
//! @}

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<CGoodInfo>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<TradeOrderList>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<TradeItemList>);
