// The measured operations, one function per side of a comparison.
//
// A kernel runs its operation `n` times. Called with n == 0 it only builds
// the state it works on (a source collection of `arg` elements, a shared
// handle, ...), so the harness can prepare it before any timing or before
// threads start. Kernels of the library and of every peer live in
// translation units of their own, so that code placement of one side never
// moves the other.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zbench {

using Kernel = void (*)(std::int64_t arg, std::size_t n);

// Keeps the compiler from proving a value unused, at no cost beyond a register.
template <class T>
inline void keep(T const& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}

#define ZBENCH_KERNEL(name) void name(std::int64_t arg, std::size_t n)

namespace lib {
ZBENCH_KERNEL(createGroupData);
ZBENCH_KERNEL(createTextMessage);
ZBENCH_KERNEL(createDownloadReq);
ZBENCH_KERNEL(createTradeItem);
ZBENCH_KERNEL(createPaString);
ZBENCH_KERNEL(handleCopy);
ZBENCH_KERNEL(handleCopyShared);  // one handle shared by every thread
ZBENCH_KERNEL(copyFilledMessage);
ZBENCH_KERNEL(vectorPush);
ZBENCH_KERNEL(vectorCopy);
ZBENCH_KERNEL(vectorIterate);
ZBENCH_KERNEL(listPush);
ZBENCH_KERNEL(listCopy);
ZBENCH_KERNEL(listIterate);
ZBENCH_KERNEL(stringMapCopy);
}  // namespace lib

namespace atomic_pair {
ZBENCH_KERNEL(incrementDecrement);
ZBENCH_KERNEL(incrementDecrementShared);
}  // namespace atomic_pair

namespace std_shared {
ZBENCH_KERNEL(createGroupData);
ZBENCH_KERNEL(createTextMessage);
ZBENCH_KERNEL(createDownloadReq);
ZBENCH_KERNEL(createTradeItem);
ZBENCH_KERNEL(createPaString);
ZBENCH_KERNEL(handleCopy);
ZBENCH_KERNEL(handleCopyShared);
ZBENCH_KERNEL(vectorPush);
ZBENCH_KERNEL(vectorCopy);
ZBENCH_KERNEL(vectorIterate);
ZBENCH_KERNEL(listPush);
ZBENCH_KERNEL(listCopy);
ZBENCH_KERNEL(listIterate);
}  // namespace std_shared

namespace intrusive {
ZBENCH_KERNEL(createGroupData);
ZBENCH_KERNEL(createTextMessage);
ZBENCH_KERNEL(createDownloadReq);
ZBENCH_KERNEL(createTradeItem);
ZBENCH_KERNEL(createPaString);
ZBENCH_KERNEL(handleCopy);
}  // namespace intrusive

namespace com {
ZBENCH_KERNEL(createGroupData);
ZBENCH_KERNEL(createTextMessage);
ZBENCH_KERNEL(handleCopy);
}  // namespace com

namespace plain {
ZBENCH_KERNEL(createGroupData);
ZBENCH_KERNEL(createTextMessage);
ZBENCH_KERNEL(createDownloadReq);
ZBENCH_KERNEL(createTradeItem);
ZBENCH_KERNEL(createPaString);
ZBENCH_KERNEL(copyFilledMessage);
ZBENCH_KERNEL(stringMapCopy);
}  // namespace plain

}  // namespace zbench
