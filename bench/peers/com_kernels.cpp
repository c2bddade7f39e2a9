// The classic COM-style peer, driven from this module as a client would.
#include "../kernels.h"
#include "com/classic_com.h"

namespace zbench {
namespace com {
namespace {

template <class T>
struct Holder {
    explicit Holder(T* p) : p(p) { p->AddRef(); }
    Holder(const Holder& o) : p(o.p) { p->AddRef(); }
    ~Holder() { p->Release(); }
    T* p;
};

}  // namespace

ZBENCH_KERNEL(createGroupData) {
    (void)arg;
    for (std::size_t i = 0; i < n; ++i) {
        Holder<Object<PlainGroupData>> h(createGroupDataObject());
        keep(h.p);
    }
}

ZBENCH_KERNEL(createTextMessage) {
    (void)arg;
    for (std::size_t i = 0; i < n; ++i) {
        Holder<Object<PlainTextMessage>> h(createTextMessageObject());
        keep(h.p);
    }
}

ZBENCH_KERNEL(handleCopy) {
    (void)arg;
    static Holder<Object<PlainGroupData>> group(createGroupDataObject());
    for (std::size_t i = 0; i < n; ++i) {
        Holder<Object<PlainGroupData>> c(group);
        keep(c.p);
    }
}

}  // namespace com
}  // namespace zbench
