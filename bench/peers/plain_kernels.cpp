// Uncounted limits: plain new and delete of the equal struct, a plain
// struct's copy, std::map copies for the string containers, and the copy of
// a handle array's bytes.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../kernels.h"
#include "plain_records.h"

namespace zbench {

void fillMessage(WString& sender, WString& text) {
    sender = ZTEXT("a sender with a name longer than the small buffer");
    text = ZTEXT("the text of a chat message, also long enough for the heap");
}

namespace plain {
namespace {

//! plain new, and delete when the owner goes
template <class T>
struct New {
    static std::unique_ptr<T> make() { return std::unique_ptr<T>(new T); }
};

}  // namespace

ZBENCH_KERNEL(createGroupData) { create<New<PlainGroupData>>(arg, n); }
ZBENCH_KERNEL(createTextMessage) { create<New<PlainTextMessage>>(arg, n); }
ZBENCH_KERNEL(createDownloadReq) { create<New<PlainDownloadReq>>(arg, n); }
ZBENCH_KERNEL(createTradeItem) { create<New<PlainTradeItem>>(arg, n); }
ZBENCH_KERNEL(createPaString) { create<New<PlainPaString>>(arg, n); }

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

// A heap-owned array of N two-word elements, as large as a vector
// collection's, copied as bytes: one allocation, a memcpy and a free, no
// count touched. What memory bandwidth alone allows a copy of N handles.
ZBENCH_KERNEL(vectorCopyBytes) {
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

}  // namespace plain
}  // namespace zbench
