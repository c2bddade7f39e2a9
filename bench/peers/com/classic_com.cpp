/*
 * Implements the counted objects: each factory returns one with its count at 0, the caller's
 * AddRef makes it 1, and the Release that returns it to 0 deletes it.
 */
#include "classic_com.h"

namespace zbench {
namespace com {
namespace {

template <class Fields>
struct Impl final : Object<Fields> {
    std::uint32_t AddRef() override {
        return static_cast<std::uint32_t>(count.fetch_add(1, std::memory_order_seq_cst)) + 1u;
    }
    std::uint32_t Release() override {
        // Kept in a local, since count is gone once the object is deleted.
        const std::uint32_t left = static_cast<std::uint32_t>(count.fetch_sub(1, std::memory_order_seq_cst)) - 1u;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    virtual ~Impl() = default;
    std::atomic<std::int32_t> count{0};
};

}  // namespace

Object<PlainGroupData>* createGroupDataObject() { return new Impl<PlainGroupData>; }
Object<PlainTextMessage>* createTextMessageObject() { return new Impl<PlainTextMessage>; }

}  // namespace com
}  // namespace zbench
