// The bandwidth floor of a collection copy, in a translation unit of its
// own: a heap-owned array of N two-word elements, as large as a vector
// collection's, copied as bytes. One allocation, a memcpy and a free, no
// count touched: what memory bandwidth alone allows a copy of N handles.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "../kernels.h"

namespace zbench {
namespace bytes {

ZBENCH_KERNEL(vectorCopy) {
    struct Slot {
        const void* vtable;
        void* object;
    };
    static std::map<std::int64_t, std::vector<Slot>> filled;
    auto it = filled.find(arg);
    if (it == filled.end()) {
        it = filled.emplace(arg, std::vector<Slot>(static_cast<std::size_t>(arg), Slot{&filled, &filled})).first;
    }
    for (std::size_t i = 0; i < n; ++i) {
        auto copy = std::make_unique<std::vector<Slot>>(it->second);
        keep(copy->data());
    }
}

}  // namespace bytes
}  // namespace zbench
