// boost::intrusive_ptr over a struct with its own inline atomic count: the
// fastest counted object a single module can have, allocated and freed
// wherever the last pointer goes.
#include <atomic>
#include <cstdint>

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
void create(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        boost::intrusive_ptr<Counted<Fields>> p(new Counted<Fields>);
        keep(p.get());
    }
}

}  // namespace

ZBENCH_KERNEL(createGroupData) {
    (void)arg;
    create<PlainGroupData>(n);
}
ZBENCH_KERNEL(createTextMessage) {
    (void)arg;
    create<PlainTextMessage>(n);
}
ZBENCH_KERNEL(createDownloadReq) {
    (void)arg;
    create<PlainDownloadReq>(n);
}
ZBENCH_KERNEL(createTradeItem) {
    (void)arg;
    create<PlainTradeItem>(n);
}
ZBENCH_KERNEL(createPaString) {
    (void)arg;
    create<PlainPaString>(n);
}

ZBENCH_KERNEL(handleCopy) {
    (void)arg;
    static boost::intrusive_ptr<Counted<PlainGroupData>> group(new Counted<PlainGroupData>);
    for (std::size_t i = 0; i < n; ++i) {
        boost::intrusive_ptr<Counted<PlainGroupData>> c(group);
        keep(c.get());
    }
}

}  // namespace intrusive
}  // namespace zbench
