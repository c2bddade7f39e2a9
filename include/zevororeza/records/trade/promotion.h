// Advertisements and plain text records, with their handles and vectors.
//
//   PaStringVectorPtr texts;              // new, empty vector, count 1
//   PaStringPtr text;                     // new record, count 1
//   text->m_str1 = ZTEXT("hello");
//   texts->push_back(text);               // the vector holds one more: count 2
//
// PaString holds the same field as FlashHandleParam but stays a distinct
// class with a distinct handle.
//! \file
//! \brief Advertisements and plain text records.
//!
//! Every record here is counted (CZL_ParamImpl): made by its CreateInstance
//! at count 0, or by default-constructing its handle (count 1), and
//! destroyed inside the library by the Release that drops its last
//! reference. A handle, a collection element and a field holding a handle
//! or an interface reference each own one reference.
#pragma once

#include <cstdint>

#include <zevororeza/core/handle.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

//! \brief One advertisement.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! AdvertisementPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT Advertisement : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    Advertisement() = default;
    Advertisement(const Advertisement&) = default;
    Advertisement& operator=(const Advertisement&) = default;
    ~Advertisement() override;
    static Advertisement* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
    zevororeza::WString m_str2;  //!< wide string, default empty
    zevororeza::WString m_str3;  //!< wide string, default empty
    zevororeza::WString m_str4;  //!< wide string, default empty
    zevororeza::WString m_str5;  //!< wide string, default empty
    // no default of their own; zeroed
    std::int32_t m_n1 = 0;  //!< 32-bit signed, default 0
    std::int32_t m_n2 = 0;  //!< 32-bit signed, default 0
};

//! \brief A single wide string in a counted record.
//!
//! A counted record (CZL_ParamImpl) whose fields are public data members,
//! listed in layout order with their widths and defaults; modules built
//! against this header read and write them directly. It is held through
//! PaStringPtr; the last Release destroys it inside the library.
class ZEVOROREZA_EXPORT PaString : public CZL_ParamImpl {
public:
    //! @{
    //! copies take every field and start at count 0; assignment copies the
    //! fields and leaves the target's count; the destructor runs at the last
    //! Release; CreateInstance returns a new record at count 0, owned by nobody
    //! until a handle or an AddRef takes it
    PaString() = default;
    PaString(const PaString&) = default;
    PaString& operator=(const PaString&) = default;
    ~PaString() override;
    static PaString* CreateInstance();
    //! @}

    zevororeza::WString m_str1;  //!< wide string, default empty
};

// -- handles and collections --------------------------------------------------

//! @{
//! handles of the records: each owns one reference on its record (zevororeza::Ptr)
using AdvertisementPtr = zevororeza::Ptr<Advertisement>;
using PaStringPtr = zevororeza::Ptr<PaString>;
//! @}

//! @{
//! collections of this family: counted lists and vectors of handles (zevororeza::ListCollection, zevororeza::VectorCollection)
using AdvertisementVector = zevororeza::VectorCollection<Advertisement>;
using PaStringVector = zevororeza::VectorCollection<PaString>;
//! @}

//! @{
//! handles of the collections: each owns one reference on its collection (zevororeza::Ptr)
using AdvertisementVectorPtr = zevororeza::Ptr<AdvertisementVector>;
using PaStringVectorPtr = zevororeza::Ptr<PaStringVector>;
//! @}

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<Advertisement>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<PaString>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<Advertisement>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<PaString>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<AdvertisementVector>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<PaStringVector>);
