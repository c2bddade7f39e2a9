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

class ZEVOROREZA_EXPORT BinStringList : public CZL_ParamImpl {
public:
    BinStringList() = default;
    BinStringList(const BinStringList&) = default;
    BinStringList& operator=(const BinStringList& other);
    ~BinStringList() override;
    static BinStringList* CreateInstance();

    std::list<zevororeza::WString> m_list;  // duplicates and empty strings kept, in the caller's order
};

class ZEVOROREZA_EXPORT BinStringSet : public CZL_ParamImpl {
public:
    BinStringSet() = default;
    BinStringSet(const BinStringSet&) = default;
    BinStringSet& operator=(const BinStringSet& other);
    ~BinStringSet() override;
    static BinStringSet* CreateInstance();

    std::set<zevororeza::WString, zevororeza::KeyOrder> m_set;
};

class ZEVOROREZA_EXPORT BinStringMap : public CZL_ParamImpl {
public:
    BinStringMap() = default;
    BinStringMap(const BinStringMap&) = default;
    BinStringMap& operator=(const BinStringMap& other);
    ~BinStringMap() override;
    static BinStringMap* CreateInstance();

    std::map<zevororeza::WString, zevororeza::WString, zevororeza::KeyOrder> m_map;
};

// Declared ahead of the list below: BinMapProperties holds these handles.
using BinStringMapPtr = zevororeza::Ptr<BinStringMap>;
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<BinStringMap>);

class ZEVOROREZA_EXPORT BinMapProperties : public CZL_ParamImpl {
public:
    BinMapProperties() = default;
    //! copies the keys; the inner maps are shared, each gaining one reference
    BinMapProperties(const BinMapProperties&) = default;
    BinMapProperties& operator=(const BinMapProperties& other);
    ~BinMapProperties() override;
    static BinMapProperties* CreateInstance();

    std::map<zevororeza::WString, BinStringMapPtr, zevororeza::KeyOrder> m_map;
};

using BinStringListPtr = zevororeza::Ptr<BinStringList>;
using BinStringSetPtr = zevororeza::Ptr<BinStringSet>;
using BinMapPropertiesPtr = zevororeza::Ptr<BinMapProperties>;

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<BinStringList>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<BinStringSet>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<BinMapProperties>);
