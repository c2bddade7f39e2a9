// The library's side of every comparison, compiled as a client module is.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <zevororeza/zevororeza.h>

#include "kernels.h"

namespace zbench {
namespace lib {
namespace {

//! a new record or collection through the handle's default constructor, count 1
template <class Handle>
struct Fresh {
    static Handle make() { return Handle(); }
};

//! a collection handle's collection; a copy is a new collection assigned from the source
template <class CollectionPtr>
struct Collection : Fresh<CollectionPtr> {
    using Records = Fresh<CIMTextMessagePtr>;
    template <class C>
    static CollectionPtr copyOf(const C& src) {
        CollectionPtr copy;
        *copy = src;
        return copy;
    }
};
//! a vector collection; a copy is made by the library's copying factory
struct Vector : Fresh<CIMTextMessageVectorPtr> {
    using Records = Fresh<CIMTextMessagePtr>;
    static CIMTextMessageVectorPtr copyOf(const CIMTextMessageVector& src) {
        return zevororeza::adopt_new(CIMTextMessageVector::CreateCopy(src));
    }
};
using List = Collection<CIMTextMessageListPtr>;

CGroupDataPtr* sharedGroup = nullptr;

}  // namespace

ZBENCH_KERNEL(createGroupData) { create<Fresh<CGroupDataPtr>>(arg, n); }
ZBENCH_KERNEL(createTextMessage) { create<Fresh<CIMTextMessagePtr>>(arg, n); }
ZBENCH_KERNEL(createDownloadReq) { create<Fresh<CHttpDownloadReqPtr>>(arg, n); }
ZBENCH_KERNEL(createTradeItem) { create<Fresh<TradeItemPtr>>(arg, n); }
ZBENCH_KERNEL(createPaString) { create<Fresh<PaStringPtr>>(arg, n); }
ZBENCH_KERNEL(createVector) { create<Fresh<CIMTextMessageVectorPtr>>(arg, n); }
ZBENCH_KERNEL(createList) { create<Fresh<CIMTextMessageListPtr>>(arg, n); }

ZBENCH_KERNEL(handleCopy) {
    (void)arg;
    static CGroupDataPtr group;
    copyHandle(group, n);
}

ZBENCH_KERNEL(handleCopyShared) {
    (void)arg;
    if (sharedGroup == nullptr) {
        sharedGroup = new CGroupDataPtr;  // lives to the end of the process
    }
    copyHandle(*sharedGroup, n);
}

ZBENCH_KERNEL(copyFilledMessage) {
    (void)arg;
    static CIMTextMessagePtr message = [] {
        CIMTextMessagePtr m;
        m->m_str1 = ZTEXT("a sender with a name longer than the small buffer");
        m->m_str2 = ZTEXT("the text of a chat message, also long enough for the heap");
        return m;
    }();
    for (std::size_t i = 0; i < n; ++i) {
        CIMTextMessage copy(*message);
        keep(&copy);
    }
}

ZBENCH_KERNEL(vectorPush) { push<Vector>(arg, n); }
ZBENCH_KERNEL(vectorCopy) { copy<Vector>(arg, n); }
ZBENCH_KERNEL(vectorIterate) { iterate<Vector>(arg, n); }
ZBENCH_KERNEL(listPush) { push<List>(arg, n); }
ZBENCH_KERNEL(listCopy) { copy<List>(arg, n); }
ZBENCH_KERNEL(listIterate) { iterate<List>(arg, n); }

ZBENCH_KERNEL(stringMapCopy) {
    static BinStringMapPtr filled;
    static std::int64_t size = -1;
    if (size != arg) {
        filled->m_map.clear();
        for (std::int64_t k = 0; k < arg; ++k) {
            const std::string key = "key-" + std::to_string(100000 + k);
            filled->m_map.emplace(zevororeza::WString(key.begin(), key.end()),
                                  zevororeza::WString(ZTEXT("a value past the small buffer")));
        }
        size = arg;
    }
    for (std::size_t i = 0; i < n; ++i) {
        BinStringMap copy(*filled);
        keep(&copy);
    }
}

}  // namespace lib
}  // namespace zbench
