// Uncounted limits: plain new and delete of the equal struct, a plain
// struct's copy, and std::map copies for the string containers.
#include <cstdint>
#include <map>
#include <string>

#include "../kernels.h"
#include "plain_records.h"

namespace zbench {

void fillMessage(WString& sender, WString& text) {
    sender = ZTEXT("a sender with a name longer than the small buffer");
    text = ZTEXT("the text of a chat message, also long enough for the heap");
}

namespace plain {
namespace {

template <class T>
void create(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        T* p = new T;
        keep(p);
        delete p;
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

ZBENCH_KERNEL(copyFilledMessage) {
    (void)arg;
    static const PlainTextMessage message = [] {
        PlainTextMessage m;
        fillMessage(m.m_str1, m.m_str2);
        return m;
    }();
    for (std::size_t i = 0; i < n; ++i) {
        PlainTextMessage copy(message);
        keep(&copy);
    }
}

ZBENCH_KERNEL(stringMapCopy) {
    static std::map<WString, WString> filled;
    static std::int64_t size = -1;
    if (size != arg) {
        filled.clear();
        for (std::int64_t k = 0; k < arg; ++k) {
            const std::string key = "key-" + std::to_string(100000 + k);
            filled.emplace(WString(key.begin(), key.end()), WString(ZTEXT("a value past the small buffer")));
        }
        size = arg;
    }
    for (std::size_t i = 0; i < n; ++i) {
        std::map<WString, WString> copy(filled);
        keep(&copy);
    }
}

}  // namespace plain
}  // namespace zbench
