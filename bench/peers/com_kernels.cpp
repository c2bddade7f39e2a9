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
    T* operator->() const { return p; }
    T* get() const { return p; }
    T* p;
};

//! a new object from the other module's factory, held once
template <class Fields, Object<Fields>* (*factory)()>
struct Made {
    static Holder<Object<Fields>> make() { return Holder<Object<Fields>>(factory()); }
};

}  // namespace

ZBENCH_KERNEL(createGroupData) { create<Made<PlainGroupData, createGroupDataObject>>(arg, n); }
ZBENCH_KERNEL(createTextMessage) { create<Made<PlainTextMessage, createTextMessageObject>>(arg, n); }

ZBENCH_KERNEL(handleCopy) {
    (void)arg;
    static const auto group = Made<PlainGroupData, createGroupDataObject>::make();
    copyHandle(group, n);
}

}  // namespace com
}  // namespace zbench
