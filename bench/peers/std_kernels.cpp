// Peers from the standard library: std::make_shared of the equal plain
// struct, std::shared_ptr copies and heap-owned standard containers of
// shared_ptr, the collections' counterparts.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "../kernels.h"
#include "plain_records.h"

namespace zbench {
namespace std_shared {
namespace {

constexpr std::size_t kPool = 64;

const std::vector<std::shared_ptr<PlainTextMessage>>& pool() {
    static const std::vector<std::shared_ptr<PlainTextMessage>> records = [] {
        std::vector<std::shared_ptr<PlainTextMessage>> v;
        for (std::size_t i = 0; i < kPool; ++i) {
            v.push_back(std::make_shared<PlainTextMessage>());
            v.back()->m_n1 = static_cast<std::int32_t>(i);
        }
        return v;
    }();
    return records;
}

template <class T>
void create(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        auto p = std::make_shared<T>();
        keep(p.get());
    }
}

// One filled source per size, built once at start-up (see lib_kernels.cpp).
template <class Container>
const Container& source(std::int64_t arg) {
    static std::map<std::int64_t, std::unique_ptr<Container>> filled;
    auto it = filled.find(arg);
    if (it == filled.end()) {
        it = filled.emplace(arg, std::make_unique<Container>()).first;
        for (std::int64_t i = 0; i < arg; ++i) {
            it->second->push_back(pool()[static_cast<std::size_t>(i) % kPool]);
        }
    }
    return *it->second;
}

using Vector = std::vector<std::shared_ptr<PlainTextMessage>>;
using List = std::list<std::shared_ptr<PlainTextMessage>>;

template <class Container>
void push(std::int64_t arg, std::size_t n) {
    const auto& records = pool();
    for (std::size_t i = 0; i < n; ++i) {
        auto c = std::make_unique<Container>();
        for (std::int64_t k = 0; k < arg; ++k) {
            c->push_back(records[static_cast<std::size_t>(k) % kPool]);
        }
        keep(c.get());
    }
}

template <class Container>
void copy(std::int64_t arg, std::size_t n) {
    const Container& src = source<Container>(arg);
    for (std::size_t i = 0; i < n; ++i) {
        auto c = std::make_unique<Container>(src);
        keep(c.get());
    }
}

template <class Container>
void iterate(std::int64_t arg, std::size_t n) {
    const Container& src = source<Container>(arg);
    for (std::size_t i = 0; i < n; ++i) {
        std::int64_t sum = 0;
        for (const auto& m : src) {
            sum += m->m_n1;
        }
        keep(sum);
    }
}

std::shared_ptr<PlainGroupData>* sharedGroup = nullptr;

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
    static auto group = std::make_shared<PlainGroupData>();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<PlainGroupData> c(group);
        keep(c.get());
    }
}

ZBENCH_KERNEL(handleCopyShared) {
    (void)arg;
    if (sharedGroup == nullptr) {
        sharedGroup = new std::shared_ptr<PlainGroupData>(std::make_shared<PlainGroupData>());
    }
    const std::shared_ptr<PlainGroupData>& group = *sharedGroup;
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<PlainGroupData> c(group);
        keep(c.get());
    }
}

ZBENCH_KERNEL(vectorPush) { push<Vector>(arg, n); }
ZBENCH_KERNEL(vectorCopy) { copy<Vector>(arg, n); }
ZBENCH_KERNEL(vectorIterate) { iterate<Vector>(arg, n); }
ZBENCH_KERNEL(listPush) { push<List>(arg, n); }
ZBENCH_KERNEL(listCopy) { copy<List>(arg, n); }
ZBENCH_KERNEL(listIterate) { iterate<List>(arg, n); }

}  // namespace std_shared
}  // namespace zbench
