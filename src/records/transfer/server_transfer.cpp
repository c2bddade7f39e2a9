/*
 * Supplies construction, destruction and handle code for eight counted parameter records. Each
 * class follows the same path: its factory constructs the object at count 0, a handle adds the
 * first reference, and the last Release destroys it through the virtual destructor. A class added
 * here needs all three pieces, the destructor, the factory and the handle instantiation.
 */
#include <zevororeza/records/transfer/server_transfer.h>

#include "core/create_instance.h"

// Defaulted outside the class, so the code that destroys the members is generated in this source
// file and a change to it does not have to be compiled into each user of the header.
CP2SPutFileParam::~CP2SPutFileParam() = default;
CP2SGetFileParam::~CP2SGetFileParam() = default;
CP2SPutFileResultParam::~CP2SPutFileResultParam() = default;
CP2SGetFileResultParam::~CP2SGetFileResultParam() = default;
CP2SPutFileProcessParam::~CP2SPutFileProcessParam() = default;
CP2SGetFileProcessParam::~CP2SGetFileProcessParam() = default;
CP2SCancelParam::~CP2SCancelParam() = default;
CP2SCancelResultParam::~CP2SCancelResultParam() = default;

// Placement new without parentheses default-initializes the object. A scalar field therefore gets
// its starting value from the class's own initializer or constructor, and without one it would be
// indeterminate.
CP2SPutFileParam* CP2SPutFileParam::CreateInstance() {
    return zevororeza::detail::createInstance<CP2SPutFileParam>([](void* p) { return new (p) CP2SPutFileParam; });
}
CP2SGetFileParam* CP2SGetFileParam::CreateInstance() {
    return zevororeza::detail::createInstance<CP2SGetFileParam>([](void* p) { return new (p) CP2SGetFileParam; });
}
CP2SPutFileResultParam* CP2SPutFileResultParam::CreateInstance() {
    return zevororeza::detail::createInstance<CP2SPutFileResultParam>(
        [](void* p) { return new (p) CP2SPutFileResultParam; });
}
CP2SGetFileResultParam* CP2SGetFileResultParam::CreateInstance() {
    return zevororeza::detail::createInstance<CP2SGetFileResultParam>(
        [](void* p) { return new (p) CP2SGetFileResultParam; });
}
CP2SPutFileProcessParam* CP2SPutFileProcessParam::CreateInstance() {
    return zevororeza::detail::createInstance<CP2SPutFileProcessParam>(
        [](void* p) { return new (p) CP2SPutFileProcessParam; });
}
CP2SGetFileProcessParam* CP2SGetFileProcessParam::CreateInstance() {
    return zevororeza::detail::createInstance<CP2SGetFileProcessParam>(
        [](void* p) { return new (p) CP2SGetFileProcessParam; });
}
CP2SCancelParam* CP2SCancelParam::CreateInstance() {
    return zevororeza::detail::createInstance<CP2SCancelParam>([](void* p) { return new (p) CP2SCancelParam; });
}
CP2SCancelResultParam* CP2SCancelResultParam::CreateInstance() {
    return zevororeza::detail::createInstance<CP2SCancelResultParam>(
        [](void* p) { return new (p) CP2SCancelResultParam; });
}

// These definitions must come after the record types are complete, because the handle's members
// call the factory and the counting methods of the class they hold.
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CP2SPutFileParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CP2SGetFileParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CP2SPutFileResultParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CP2SGetFileResultParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CP2SPutFileProcessParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CP2SGetFileProcessParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CP2SCancelParam>;
template class ZEVOROREZA_TEMPLATE_EXPORT zevororeza::Ptr<CP2SCancelResultParam>;
