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

// A few distinct records, cycled through when a collection is filled, so
// that the counts touched are not all one cache line.
constexpr std::size_t kPool = 64;

template <class Handle>
const std::vector<Handle>& pool() {
    static const std::vector<Handle> records = [] {
        std::vector<Handle> v;
        for (std::size_t i = 0; i < kPool; ++i) {
            v.emplace_back();
            v.back()->m_n1 = static_cast<std::int32_t>(i);
        }
        return v;
    }();
    return records;
}

template <class Handle>
void create(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        Handle h;
        keep(h.operator->());
    }
}

// One filled source per size, built once: the harness asks for all of them
// at start-up, on a fresh heap, so that neither side's nodes are scattered
// by what earlier cases freed.
template <class CollectionPtr, class Handle>
CollectionPtr& source(std::int64_t arg) {
    static std::map<std::int64_t, CollectionPtr> filled;
    auto it = filled.find(arg);
    if (it == filled.end()) {
        it = filled.emplace(arg, CollectionPtr()).first;
        const auto& records = pool<Handle>();
        for (std::int64_t i = 0; i < arg; ++i) {
            it->second->push_back(records[static_cast<std::size_t>(i) % kPool]);
        }
    }
    return it->second;
}

}  // namespace

ZBENCH_KERNEL(createGroupData) {
    (void)arg;
    create<CGroupDataPtr>(n);
}
ZBENCH_KERNEL(createTextMessage) {
    (void)arg;
    create<CIMTextMessagePtr>(n);
}
ZBENCH_KERNEL(createDownloadReq) {
    (void)arg;
    create<CHttpDownloadReqPtr>(n);
}
ZBENCH_KERNEL(createTradeItem) {
    (void)arg;
    create<TradeItemPtr>(n);
}
ZBENCH_KERNEL(createPaString) {
    (void)arg;
    create<PaStringPtr>(n);
}

ZBENCH_KERNEL(handleCopy) {
    (void)arg;
    static CGroupDataPtr group;
    for (std::size_t i = 0; i < n; ++i) {
        CGroupDataPtr copy(group);
        keep(copy.operator->());
    }
}

namespace {
CGroupDataPtr* sharedGroup = nullptr;
}
ZBENCH_KERNEL(handleCopyShared) {
    (void)arg;
    if (sharedGroup == nullptr) {
        sharedGroup = new CGroupDataPtr;  // lives to the end of the process
    }
    const CGroupDataPtr& group = *sharedGroup;
    for (std::size_t i = 0; i < n; ++i) {
        CGroupDataPtr copy(group);
        keep(copy.operator->());
    }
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

ZBENCH_KERNEL(vectorPush) {
    const auto& records = pool<CIMTextMessagePtr>();
    for (std::size_t i = 0; i < n; ++i) {
        CIMTextMessageVectorPtr vec;
        for (std::int64_t k = 0; k < arg; ++k) {
            vec->push_back(records[static_cast<std::size_t>(k) % kPool]);
        }
        keep(vec.operator->());
    }
}

ZBENCH_KERNEL(vectorCopy) {
    const CIMTextMessageVector& src = *source<CIMTextMessageVectorPtr, CIMTextMessagePtr>(arg);
    for (std::size_t i = 0; i < n; ++i) {
        CIMTextMessageVectorPtr copy;
        *copy = src;
        keep(copy.operator->());
    }
}

ZBENCH_KERNEL(vectorIterate) {
    const CIMTextMessageVector& src = *source<CIMTextMessageVectorPtr, CIMTextMessagePtr>(arg);
    for (std::size_t i = 0; i < n; ++i) {
        std::int64_t sum = 0;
        for (const CIMTextMessagePtr& m : src) {
            sum += m->m_n1;
        }
        keep(sum);
    }
}

ZBENCH_KERNEL(listPush) {
    const auto& records = pool<CIMTextMessagePtr>();
    for (std::size_t i = 0; i < n; ++i) {
        CIMTextMessageListPtr list;
        for (std::int64_t k = 0; k < arg; ++k) {
            list->push_back(records[static_cast<std::size_t>(k) % kPool]);
        }
        keep(list.operator->());
    }
}

ZBENCH_KERNEL(listCopy) {
    const CIMTextMessageList& src = *source<CIMTextMessageListPtr, CIMTextMessagePtr>(arg);
    for (std::size_t i = 0; i < n; ++i) {
        CIMTextMessageListPtr copy;
        *copy = src;
        keep(copy.operator->());
    }
}

ZBENCH_KERNEL(listIterate) {
    const CIMTextMessageList& src = *source<CIMTextMessageListPtr, CIMTextMessagePtr>(arg);
    for (std::size_t i = 0; i < n; ++i) {
        std::int64_t sum = 0;
        for (const CIMTextMessagePtr& m : src) {
            sum += m->m_n1;
        }
        keep(sum);
    }
}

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
