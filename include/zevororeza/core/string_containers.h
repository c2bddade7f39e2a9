// String container records: counted lists, sets and maps of wide strings.
//
//   BinMapPropertiesPtr props;            // new, empty, count 1
//   BinStringMapPtr inner;                // new inner map, count 1
//   inner->m_map[ZTEXT("colour")] = ZTEXT("blue");
//   props->m_map[ZTEXT("style")] = inner;       // the outer map holds one more: 2
//   BinMapProperties copy(*props);        // keys copied, inner map shared: 3
//   copy.m_map[ZTEXT("style")]->m_map[ZTEXT("size")] = ZTEXT("9");   // seen through props too
//
// Callers work on the embedded container with its own operations. Keys are
// ordered by KeyOrder, fixed by the container types, so every module orders
// and searches them alike. Copies reproduce the source's structure; a failed
// assignment leaves the target empty.
//! \file
//! \brief String container records: counted lists, sets and maps of wide strings.
//!
//! Each is a counted record (CZL_ParamImpl) holding one embedded standard
//! container, which callers work on with its own operations. Handles in
//! BinMapProperties own one reference each on their inner maps.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <set>

#include <zevororeza/core/handle.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

namespace zevororeza {

//! ordinal comparison of 16-bit code units
using KeyOrder = std::less<WString>;

}  // namespace zevororeza

//! \brief A counted sequence of wide strings, in the caller's order.
//!
//! Fields in layout order: the counted base, then the one embedded container
//! (empty by default). Made by CreateInstance (count 0) or by its handle
//! BinStringListPtr (count 1); the last Release destroys it inside the library.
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

    std::list<zevororeza::WString>
        m_list;  //!< embedded linked list of wide strings, default empty (duplicates and empty strings kept, in the caller's order)
};

//! \brief A counted ordered set of wide strings.
//!
//! Fields in layout order: the counted base, then the one embedded container
//! (empty by default). Made by CreateInstance (count 0) or by its handle
//! BinStringSetPtr (count 1); the last Release destroys it inside the library.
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

    //! embedded ordered set of wide strings, default empty
    std::set<zevororeza::WString, zevororeza::KeyOrder> m_set;
};

//! \brief A counted string-to-string map, ordered by zevororeza::KeyOrder.
//!
//! Fields in layout order: the counted base, then the one embedded container
//! (empty by default). Made by CreateInstance (count 0) or by its handle
//! BinStringMapPtr (count 1); the last Release destroys it inside the library.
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

    //! embedded ordered map of wide strings to wide strings, default empty
    std::map<zevororeza::WString, zevororeza::WString, zevororeza::KeyOrder> m_map;
};

// Declared ahead of the list below: BinMapProperties holds these handles.
//! handle of BinStringMap: owns one reference on its map (zevororeza::Ptr)
using BinStringMapPtr = zevororeza::Ptr<BinStringMap>;
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<BinStringMap>);

//! \brief A counted two-level map: wide-string keys to handles of string-to-string maps.
//!
//! Fields in layout order: the counted base, then the one embedded container
//! (empty by default). Made by CreateInstance (count 0) or by its handle
//! BinMapPropertiesPtr (count 1); the last Release destroys it inside the library.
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

    //! embedded ordered map of wide strings to handles, one reference per value, default empty
    std::map<zevororeza::WString, BinStringMapPtr, zevororeza::KeyOrder> m_map;
};

//! @{
//! handles of the string containers: each owns one reference on its record (zevororeza::Ptr)
using BinStringListPtr = zevororeza::Ptr<BinStringList>;
using BinStringSetPtr = zevororeza::Ptr<BinStringSet>;
using BinMapPropertiesPtr = zevororeza::Ptr<BinMapProperties>;
//! @}

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<BinStringList>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<BinStringSet>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<BinMapProperties>);
