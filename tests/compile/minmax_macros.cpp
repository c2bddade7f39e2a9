// The library's headers and the tests' thread helper under the function-like
// min and max macros that <windows.h> defines for Microsoft's compiler unless
// NOMINMAX is set. The standard headers come first, as they do when they
// protect themselves from those macros; everything after them must never
// write std::min(...) or std::numeric_limits<T>::max() unparenthesised.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>
#ifdef _WIN32
#include <unknwn.h>
#endif

#ifndef min
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif
#ifndef max
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif

#include <zevororeza/zevororeza.h>

#include "support/threads.h"

int main() {
    CGroupDataListPtr groups;
    groups->push_back(CGroupDataPtr());
    return ztest::testThreadCount() >= 4 && groups->size() == 1 ? 0 : 1;
}
