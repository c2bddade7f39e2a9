// Peers from the standard library: std::make_shared of the equal plain
// struct, std::shared_ptr copies and heap-owned standard containers of
// shared_ptr, the collections' counterparts.
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "../kernels.h"
#include "plain_records.h"

namespace zbench {
namespace std_shared {
namespace {

template <class T>
struct Shared {
    // make_shared places the record and its counts in one allocation, where New in
    // plain_kernels.cpp allocates the record alone.
    static std::shared_ptr<T> make() { return std::make_shared<T>(); }
};

//! a heap-owned standard container of shared_ptr; a copy is copy-constructed
template <class Container>
struct Owned {
    using Records = Shared<PlainTextMessage>;
    static std::unique_ptr<Container> make() { return std::make_unique<Container>(); }
    // Copies the handles, not the records: each element of the new container shares its record
    // with src and raises that record's count by one.
    static std::unique_ptr<Container> copyOf(const Container& src) { return std::make_unique<Container>(src); }
};
using Vector = Owned<std::vector<std::shared_ptr<PlainTextMessage>>>;
using List = Owned<std::list<std::shared_ptr<PlainTextMessage>>>;

// Null until handleCopyShared first runs; this file never deletes the handle, so its reference
// lasts until the process ends.
std::shared_ptr<PlainGroupData>* sharedGroup = nullptr;

}  // namespace

ZBENCH_KERNEL(createGroupData) { create<Shared<PlainGroupData>>(arg, n); }
ZBENCH_KERNEL(createTextMessage) { create<Shared<PlainTextMessage>>(arg, n); }
ZBENCH_KERNEL(createDownloadReq) { create<Shared<PlainDownloadReq>>(arg, n); }
ZBENCH_KERNEL(createTradeItem) { create<Shared<PlainTradeItem>>(arg, n); }
ZBENCH_KERNEL(createPaString) { create<Shared<PlainPaString>>(arg, n); }
ZBENCH_KERNEL(createVector) { create<Shared<std::vector<std::shared_ptr<PlainTextMessage>>>>(arg, n); }
ZBENCH_KERNEL(createList) { create<Shared<std::list<std::shared_ptr<PlainTextMessage>>>>(arg, n); }

ZBENCH_KERNEL(handleCopy) {
    (void)arg;
    // Made on the first call and kept, so later calls skip the allocation and start from the same
    // record.
    static auto group = std::make_shared<PlainGroupData>();
    copyHandle(group, n);
}

ZBENCH_KERNEL(handleCopyShared) {
    (void)arg;
    if (sharedGroup == nullptr) {
        sharedGroup = new std::shared_ptr<PlainGroupData>(std::make_shared<PlainGroupData>());
    }
    copyHandle(*sharedGroup, n);
}

ZBENCH_KERNEL(vectorPush) { push<Vector>(arg, n); }
ZBENCH_KERNEL(vectorCopy) { copy<Vector>(arg, n); }
ZBENCH_KERNEL(vectorIterate) { iterate<Vector>(arg, n); }
ZBENCH_KERNEL(listPush) { push<List>(arg, n); }
// A list copy allocates a node for each element, where a vector copy takes one block for all its
// handles.
ZBENCH_KERNEL(listCopy) { copy<List>(arg, n); }
ZBENCH_KERNEL(listIterate) { iterate<List>(arg, n); }

}  // namespace std_shared
}  // namespace zbench
