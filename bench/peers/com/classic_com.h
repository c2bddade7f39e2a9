// A classic COM-style object: AddRef and Release are virtual calls into a
// shared object of their own, and so is the factory.
#pragma once

#include <atomic>
#include <cstdint>

#include "../plain_records.h"

namespace zbench {
namespace com {

struct __attribute__((visibility("default"))) Unknown {
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~Unknown() = default;
};

template <class Fields>
struct Object : Unknown, Fields {};

__attribute__((visibility("default"))) Object<PlainGroupData>* createGroupDataObject();
__attribute__((visibility("default"))) Object<PlainTextMessage>* createTextMessageObject();

}  // namespace com
}  // namespace zbench
