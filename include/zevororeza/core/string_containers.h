//! \file
//! \brief String container records: counted lists, sets and maps of wide strings.
//!
//! \defgroup string_containers String containers
//! \brief Counted lists, sets and maps of wide strings.
//!
//! \code
//! BinMapPropertiesPtr props;            // new, empty, count 1
//! BinStringMapPtr inner;                // new inner map, count 1
//! inner->m_map[ZTEXT("colour")] = ZTEXT("blue");
//! props->m_map[ZTEXT("style")] = inner;       // the outer map holds one more: 2
//! BinMapProperties copy(*props);        // keys copied, inner map shared: 3
//! copy.m_map[ZTEXT("style")]->m_map[ZTEXT("size")] = ZTEXT("9");   // seen through props too
//! \endcode
//!
//! Each is a counted record (CZL_ParamImpl) whose one field, after the counted
//! base, is an embedded standard container, empty by default, which callers
//! work on with its own operations. Each is made by its CreateInstance (count
//! 0) or by default-constructing its handle (count 1), and the last Release
//! destroys it inside the library. Keys are ordered by zevororeza::KeyOrder,
//! fixed by the container types, so every module orders and searches them
//! alike. Copies reproduce the source's structure; the handles in
//! BinMapProperties own one reference each on their inner maps, so a copy
//! shares those maps. A failed assignment leaves the target empty.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <set>
#include <tuple>

#include <zevororeza/core/class_list.h>
#include <zevororeza/core/handle.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/record_fields.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

ZEVOROREZA_BEGIN_DECLARATIONS

namespace zevororeza {

//! ordinal comparison of 16-bit code units
using KeyOrder = std::less<WString>;

}  // namespace zevororeza

//! \addtogroup string_containers
//! @{

//! \brief A counted sequence of wide strings, in the caller's order.
class ZEVOROREZA_EXPORT BinStringList : public CZL_ParamImpl {
public:
    //! empty, count 0
    BinStringList() = default;
    //! copies the contents; the copy starts at count 0
    BinStringList(const BinStringList&) = default;
    //! the target ends with the source's contents and keeps its count; on failure it is left empty
    BinStringList& operator=(const BinStringList& other);
    //! runs at the last Release, inside the library
    ~BinStringList() override;
    //! a new, empty object with count 0; no reference is taken
    static BinStringList* CreateInstance();

    //! duplicates and empty strings are kept, in the caller's order
    std::list<zevororeza::WString> m_list;
};

//! the fields of BinStringList, in layout order
template <>
struct zevororeza::RecordFields<BinStringList> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = BinStringList;
        return std::make_tuple(field("m_list", &R::m_list));
    }
};

//! \brief A counted ordered set of wide strings.
class ZEVOROREZA_EXPORT BinStringSet : public CZL_ParamImpl {
public:
    //! empty, count 0
    BinStringSet() = default;
    //! copies the contents; the copy starts at count 0
    BinStringSet(const BinStringSet&) = default;
    //! the target ends with the source's contents and keeps its count; on failure it is left empty
    BinStringSet& operator=(const BinStringSet& other);
    //! runs at the last Release, inside the library
    ~BinStringSet() override;
    //! a new, empty object with count 0; no reference is taken
    static BinStringSet* CreateInstance();

    std::set<zevororeza::WString, zevororeza::KeyOrder> m_set;
};

//! the fields of BinStringSet, in layout order
template <>
struct zevororeza::RecordFields<BinStringSet> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = BinStringSet;
        return std::make_tuple(field("m_set", &R::m_set));
    }
};

//! \brief A counted string-to-string map, ordered by zevororeza::KeyOrder.
class ZEVOROREZA_EXPORT BinStringMap : public CZL_ParamImpl {
public:
    //! empty, count 0
    BinStringMap() = default;
    //! copies the contents; the copy starts at count 0
    BinStringMap(const BinStringMap&) = default;
    //! the target ends with the source's contents and keeps its count; on failure it is left empty
    BinStringMap& operator=(const BinStringMap& other);
    //! runs at the last Release, inside the library
    ~BinStringMap() override;
    //! a new, empty object with count 0; no reference is taken
    static BinStringMap* CreateInstance();

    std::map<zevororeza::WString, zevororeza::WString, zevororeza::KeyOrder> m_map;
};

//! the fields of BinStringMap, in layout order
template <>
struct zevororeza::RecordFields<BinStringMap> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = BinStringMap;
        return std::make_tuple(field("m_map", &R::m_map));
    }
};

// Declared ahead of the list below: BinMapProperties holds these handles.
//! handle of BinStringMap: owns one reference on its map (zevororeza::Ptr)
using BinStringMapPtr = zevororeza::Ptr<BinStringMap>;
//! the string containers whose handles BinMapProperties holds, declared ahead of it
#define ZEVOROREZA_HELD_STRING_CONTAINERS(X) X(BinStringList) X(BinStringSet) X(BinStringMap)
ZEVOROREZA_HELD_STRING_CONTAINERS(ZEVOROREZA_EXTERN_HANDLE)

//! \brief A counted two-level map: wide-string keys to handles of string-to-string maps.
class ZEVOROREZA_EXPORT BinMapProperties : public CZL_ParamImpl {
public:
    //! empty, count 0
    BinMapProperties() = default;
    //! copies the keys; the inner maps are shared, each gaining one reference
    BinMapProperties(const BinMapProperties&) = default;
    //! the target ends with the source's contents and keeps its count; on failure it is left empty
    BinMapProperties& operator=(const BinMapProperties& other);
    //! runs at the last Release, inside the library
    ~BinMapProperties() override;
    //! a new, empty object with count 0; no reference is taken
    static BinMapProperties* CreateInstance();

    std::map<zevororeza::WString, BinStringMapPtr, zevororeza::KeyOrder> m_map;
};

//! the fields of BinMapProperties, in layout order
template <>
struct zevororeza::RecordFields<BinMapProperties> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = BinMapProperties;
        return std::make_tuple(field("m_map", &R::m_map));
    }
};

//! @}

//! handles of the string containers: each owns one reference on its record (zevororeza::Ptr)
//! @{
using BinStringListPtr = zevororeza::Ptr<BinStringList>;
using BinStringSetPtr = zevororeza::Ptr<BinStringSet>;
using BinMapPropertiesPtr = zevororeza::Ptr<BinMapProperties>;
//! @}

//! the string containers, each named once (core/class_list.h); the handles of
//! the held ones are declared above
//! @{
#define ZEVOROREZA_OTHER_STRING_CONTAINERS(X) X(BinMapProperties)
#define ZEVOROREZA_STRING_CONTAINERS(X) ZEVOROREZA_HELD_STRING_CONTAINERS(X) ZEVOROREZA_OTHER_STRING_CONTAINERS(X)
//! @}

ZEVOROREZA_OTHER_STRING_CONTAINERS(ZEVOROREZA_EXTERN_HANDLE)

ZEVOROREZA_END_DECLARATIONS
