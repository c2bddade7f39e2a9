//! \file
//! \brief Advertisements and plain text records.
//!
//! \defgroup promotion Advertisements and text records
//! \ingroup records
//!
//! \code
//! PaStringVectorPtr texts;              // new, empty vector, count 1
//! PaStringPtr text;                     // new record, count 1
//! text->m_str1 = ZTEXT("hello");
//! texts->push_back(text);               // the vector holds one more: count 2
//! \endcode
//!
//! PaString holds the same field as FlashHandleParam but stays a distinct
//! class with a distinct handle.
//!
//! Some numbers have no default of their own and are zeroed like the others:
//! m_n1 and m_n2 of Advertisement.
#pragma once

#include <cstdint>
#include <tuple>

#include <zevororeza/core/class_list.h>
#include <zevororeza/core/handle.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/record_fields.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

ZEVOROREZA_BEGIN_DECLARATIONS

//! \addtogroup promotion
//! @{

//! \brief One advertisement.
class ZEVOROREZA_EXPORT Advertisement : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    Advertisement() = default;
    //! every field copied; the copy starts at count 0
    Advertisement(const Advertisement&) = default;
    //! every field copied; the target keeps its count
    Advertisement& operator=(const Advertisement&) = default;
    //! run by the last Release, inside the library
    ~Advertisement() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static Advertisement* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    zevororeza::WString m_str4;
    zevororeza::WString m_str5;
    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
};

//! the fields of Advertisement, in layout order
template <>
struct zevororeza::RecordFields<Advertisement> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = Advertisement;
        return std::make_tuple(field("m_str1", &R::m_str1), field("m_str2", &R::m_str2), field("m_str3", &R::m_str3),
                               field("m_str4", &R::m_str4), field("m_str5", &R::m_str5), field("m_n1", &R::m_n1),
                               field("m_n2", &R::m_n2));
    }
};

//! \brief A single wide string in a counted record.
class ZEVOROREZA_EXPORT PaString : public CZL_ParamImpl {
public:
    //! every field at its default, count 0
    PaString() = default;
    //! every field copied; the copy starts at count 0
    PaString(const PaString&) = default;
    //! every field copied; the target keeps its count
    PaString& operator=(const PaString&) = default;
    //! run by the last Release, inside the library
    ~PaString() override;
    //! a new record at count 0, owned by nobody until a handle or an AddRef takes it
    static PaString* CreateInstance();

    zevororeza::WString m_str1;
};

//! the fields of PaString, in layout order
template <>
struct zevororeza::RecordFields<PaString> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() {
        using R = PaString;
        return std::make_tuple(field("m_str1", &R::m_str1));
    }
};

//! @}

// -- handles and collections --------------------------------------------------

//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
//! @{
using AdvertisementPtr = zevororeza::Ptr<Advertisement>;
using PaStringPtr = zevororeza::Ptr<PaString>;
//! @}

//! collections of this family: counted lists and vectors of handles (zevororeza::ListCollection, zevororeza::VectorCollection)
//! @{
using AdvertisementVector = zevororeza::VectorCollection<Advertisement>;
using PaStringVector = zevororeza::VectorCollection<PaString>;
//! @}

//! handles of the collections: each owns one reference on its collection (zevororeza::Ptr)
//! @{
using AdvertisementVectorPtr = zevororeza::Ptr<AdvertisementVector>;
using PaStringVectorPtr = zevororeza::Ptr<PaStringVector>;
//! @}

// -- the class list ----------------------------------------------------------

//! the classes of this family, each named once: its records, and the elements
//! of its list and vector collections (core/class_list.h)
//! @{
// clang-format off
#define ZEVOROREZA_PROMOTION_RECORDS(X) X(Advertisement) X(PaString)
#define ZEVOROREZA_PROMOTION_LISTS(X)
#define ZEVOROREZA_PROMOTION_VECTORS(X) X(Advertisement) X(PaString)
// clang-format on
//! @}

ZEVOROREZA_PROMOTION_RECORDS(ZEVOROREZA_EXTERN_HANDLE)
ZEVOROREZA_PROMOTION_LISTS(ZEVOROREZA_EXTERN_LIST)
ZEVOROREZA_PROMOTION_VECTORS(ZEVOROREZA_EXTERN_VECTOR)

ZEVOROREZA_END_DECLARATIONS
