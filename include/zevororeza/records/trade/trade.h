//! \file
//! \brief Trade orders, items and goods, and the records that gather orders and items in a list.
//!
//! \defgroup trade Trade records
//! \ingroup records
//!
//! \code
//! TradeOrderPtr order;                  // new record, count 1
//! order->m_sp1 = peer;                  // the record holds a reference on peer
//! TradeOrderListPtr orders;             // new record with an empty list
//! orders->m_list.push_back(order);      // the list holds one more: count 2
//! TradeOrderList copy(*orders);         // shares the order: count 3, peer unchanged
//! \endcode
//!
//! TradeOrderList and TradeItemList are records, not collections: callers work
//! on m_list with the list's own operations. Copying a list record shares the
//! records in it; assigning one empties the target's list and then copies the
//! source's handles, so a failure part-way leaves that list empty.
//! TradeOrder and TradeItem hold the same field but stay distinct classes with
//! distinct handles.
//!
//! Some numbers have no default of their own and are zeroed like the others:
//! m_n1 and m_n2 of TradeOrderList.
#pragma once

#include <cstdint>
#include <list>
#include <tuple>

#include <zevororeza/core/class_list.h>
#include <zevororeza/core/handle.h>
#include <zevororeza/core/interface_ref.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/record_fields.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

ZEVOROREZA_BEGIN_DECLARATIONS

//! \addtogroup trade
//! @{

//! \brief A trade order, wrapping one interface reference.
class ZEVOROREZA_EXPORT TradeOrder : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    TradeOrder() = default;
    //! every field copied; the copy starts at count 0
    TradeOrder(const TradeOrder&) = default;
    //! every field copied; the target keeps its count
    TradeOrder& operator=(const TradeOrder&) = default;
    //! run by the last Release, inside the library
    ~TradeOrder() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static TradeOrder* CreateInstance();

    zevororeza::InterfaceRef m_sp1;
};

//! the fields of TradeOrder, in layout order
template <>
struct zevororeza::RecordFields<TradeOrder> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = TradeOrder;
        return std::make_tuple(field("m_sp1", &R::m_sp1));
    }
};

// Declared ahead of the list below: TradeOrderList holds these handles.
//! handle of TradeOrder: owns one reference on its record (zevororeza::Ptr)
using TradeOrderPtr = zevororeza::Ptr<TradeOrder>;

//! \brief A trade item, wrapping one interface reference.
class ZEVOROREZA_EXPORT TradeItem : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    TradeItem() = default;
    //! every field copied; the copy starts at count 0
    TradeItem(const TradeItem&) = default;
    //! every field copied; the target keeps its count
    TradeItem& operator=(const TradeItem&) = default;
    //! run by the last Release, inside the library
    ~TradeItem() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static TradeItem* CreateInstance();

    zevororeza::InterfaceRef m_sp1;
};

//! the fields of TradeItem, in layout order
template <>
struct zevororeza::RecordFields<TradeItem> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = TradeItem;
        return std::make_tuple(field("m_sp1", &R::m_sp1));
    }
};

// Declared ahead of the list below: TradeItemList holds these handles.
//! handle of TradeItem: owns one reference on its record (zevororeza::Ptr)
using TradeItemPtr = zevororeza::Ptr<TradeItem>;

//! the records whose handles the list records below hold, declared ahead of them
#define ZEVOROREZA_TRADE_HELD_RECORDS(X) X(TradeOrder) X(TradeItem)
ZEVOROREZA_TRADE_HELD_RECORDS(ZEVOROREZA_EXTERN_HANDLE)

//! \brief Goods: a wide string paired with an interface reference.
class ZEVOROREZA_EXPORT CGoodInfo : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    CGoodInfo() = default;
    //! every field copied; the copy starts at count 0
    CGoodInfo(const CGoodInfo&) = default;
    //! every field copied; the target keeps its count
    CGoodInfo& operator=(const CGoodInfo&) = default;
    //! run by the last Release, inside the library
    ~CGoodInfo() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static CGoodInfo* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::InterfaceRef m_sp1;
};

//! the fields of CGoodInfo, in layout order
template <>
struct zevororeza::RecordFields<CGoodInfo> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = CGoodInfo;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_sp1", &R::m_sp1));
    }
};

//! \brief A list of trade orders, with a wide string and two counts.
class ZEVOROREZA_EXPORT TradeOrderList : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    TradeOrderList() = default;
    //! the source's handles in order: every order gains one reference
    TradeOrderList(const TradeOrderList&) = default;
    //! empties the list, then copies the source's handles; a failure there
    //! leaves the list empty. Assigning the record to itself changes nothing.
    TradeOrderList& operator=(const TradeOrderList& other);
    //! run by the last Release, inside the library
    ~TradeOrderList() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static TradeOrderList* CreateInstance();

    std::list<TradeOrderPtr> m_list;
    zevororeza::WString m_str1;
    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
};

//! the fields of TradeOrderList, in layout order
template <>
struct zevororeza::RecordFields<TradeOrderList> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = TradeOrderList;
        return std::make_tuple(field("m_list", &R::m_list), field("m_str1", &R::m_str1), field("m_n1", &R::m_n1),
                               field("m_n2", &R::m_n2));
    }
};

//! \brief A list of trade items.
class ZEVOROREZA_EXPORT TradeItemList : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    TradeItemList() = default;
    //! the source's handles in order: every item gains one reference
    TradeItemList(const TradeItemList&) = default;
    //! empties the list, then copies the source's handles; a failure there
    //! leaves the list empty. Assigning the record to itself changes nothing.
    TradeItemList& operator=(const TradeItemList& other);
    //! run by the last Release, inside the library
    ~TradeItemList() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static TradeItemList* CreateInstance();

    std::list<TradeItemPtr> m_list;
};

//! the fields of TradeItemList, in layout order
template <>
struct zevororeza::RecordFields<TradeItemList> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = TradeItemList;
        return std::make_tuple(field("m_list", &R::m_list));
    }
};

//! @}

// -- handles ------------------------------------------------------------------

//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
//! @{
using CGoodInfoPtr = zevororeza::Ptr<CGoodInfo>;
using TradeOrderListPtr = zevororeza::Ptr<TradeOrderList>;
using TradeItemListPtr = zevororeza::Ptr<TradeItemList>;
//! @}

// -- the class list ----------------------------------------------------------

//! the classes of this family, each named once: its records, and the elements
//! of its list and vector collections (core/class_list.h); the handles of the
//! held records are declared above
//! @{
// clang-format off
#define ZEVOROREZA_TRADE_OTHER_RECORDS(X) X(CGoodInfo) X(TradeOrderList) X(TradeItemList)
#define ZEVOROREZA_TRADE_RECORDS(X) ZEVOROREZA_TRADE_HELD_RECORDS(X) ZEVOROREZA_TRADE_OTHER_RECORDS(X)
#define ZEVOROREZA_TRADE_LISTS(X)
#define ZEVOROREZA_TRADE_VECTORS(X)
// clang-format on
//! @}

ZEVOROREZA_TRADE_OTHER_RECORDS(ZEVOROREZA_EXTERN_HANDLE)

ZEVOROREZA_END_DECLARATIONS
