// Advertisements and plain text records, with their handles and vectors.
//
//   PaStringVectorPtr texts;              // new, empty vector, count 1
//   PaStringPtr text;                     // new record, count 1
//   text->m_str1 = ZTEXT("hello");
//   texts->push_back(text);               // the vector holds one more: count 2
//
// PaString holds the same field as FlashHandleParam but stays a distinct
// class with a distinct handle.
#pragma once

#include <cstdint>

#include <zevororeza/core/handle.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/vector_collection.h>
#include <zevororeza/core/wide_string.h>
#include <zevororeza/export.h>

class ZEVOROREZA_EXPORT Advertisement : public CZL_ParamImpl {
public:
    Advertisement() = default;
    Advertisement(const Advertisement&) = default;
    Advertisement& operator=(const Advertisement&) = default;
    ~Advertisement() override;
    static Advertisement* CreateInstance();

    zevororeza::WString m_str1;
    zevororeza::WString m_str2;
    zevororeza::WString m_str3;
    zevororeza::WString m_str4;
    zevororeza::WString m_str5;
    std::int32_t m_n1 = 0;  // no default of its own; zeroed
    std::int32_t m_n2 = 0;  // no default of its own; zeroed
};

class ZEVOROREZA_EXPORT PaString : public CZL_ParamImpl {
public:
    PaString() = default;
    PaString(const PaString&) = default;
    PaString& operator=(const PaString&) = default;
    ~PaString() override;
    static PaString* CreateInstance();

    zevororeza::WString m_str1;
};

// -- handles and collections --------------------------------------------------

using AdvertisementPtr = zevororeza::Ptr<Advertisement>;
using PaStringPtr = zevororeza::Ptr<PaString>;

using AdvertisementVector = zevororeza::VectorCollection<Advertisement>;
using PaStringVector = zevororeza::VectorCollection<PaString>;

using AdvertisementVectorPtr = zevororeza::Ptr<AdvertisementVector>;
using PaStringVectorPtr = zevororeza::Ptr<PaStringVector>;

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<Advertisement>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<PaString>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<Advertisement>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::VectorCollection<PaString>);

ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<AdvertisementVector>);
ZEVOROREZA_EXTERN_TEMPLATE(zevororeza::Ptr<PaStringVector>);
