// boost::intrusive_ptr over a struct with its own inline atomic count: the
// fastest counted object a single module can have, allocated and freed
// wherever the last pointer goes; and a heap-owned std::vector of them, the
// best counted array: 8-byte elements (a handle has a vtable pointer too).
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "../kernels.h"
#include "plain_records.h"

namespace zbench {
namespace intrusive {
namespace {

template <class Fields>
struct Counted : Fields {
    std::atomic<std::int32_t> count{0};
};

template <class Fields>
void intrusive_ptr_add_ref(Counted<Fields>* p) noexcept {
    p->count.fetch_add(1, std::memory_order_seq_cst);
}

template <class Fields>
void intrusive_ptr_release(Counted<Fields>* p) noexcept {
    if (p->count.fetch_sub(1, std::memory_order_seq_cst) == 1) {
        delete p;
    }
}

template <class Fields>
struct Fresh {
    static boost::intrusive_ptr<Counted<Fields>> make() {
        return boost::intrusive_ptr<Counted<Fields>>(new Counted<Fields>);
    }
};

//! a heap-owned std::vector of intrusive pointers; a copy is copy-constructed
struct Vector {
    using Records = Fresh<PlainTextMessage>;
    using Container = std::vector<boost::intrusive_ptr<Counted<PlainTextMessage>>>;
    static std::unique_ptr<Container> make() { return std::make_unique<Container>(); }
    static std::unique_ptr<Container> copyOf(const Container& src) { return std::make_unique<Container>(src); }
};

}  // namespace

ZBENCH_KERNEL(createGroupData) { create<Fresh<PlainGroupData>>(arg, n); }
ZBENCH_KERNEL(createTextMessage) { create<Fresh<PlainTextMessage>>(arg, n); }
ZBENCH_KERNEL(createDownloadReq) { create<Fresh<PlainDownloadReq>>(arg, n); }
ZBENCH_KERNEL(createTradeItem) { create<Fresh<PlainTradeItem>>(arg, n); }
ZBENCH_KERNEL(createPaString) { create<Fresh<PlainPaString>>(arg, n); }

ZBENCH_KERNEL(handleCopy) {
    (void)arg;
    static const auto group = Fresh<PlainGroupData>::make();
    copyHandle(group, n);
}

ZBENCH_KERNEL(vectorPush) { push<Vector>(arg, n); }
ZBENCH_KERNEL(vectorCopy) { copy<Vector>(arg, n); }
ZBENCH_KERNEL(vectorIterate) { iterate<Vector>(arg, n); }

}  // namespace intrusive
}  // namespace zbench
