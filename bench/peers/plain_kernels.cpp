// Uncounted limits: plain new and delete of the equal struct, a plain
// struct's copy, and std::map copies for the string containers.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "../kernels.h"
#include "plain_records.h"

namespace zbench {

// External linkage is needed because plain_records.h declares it for other files; both strings are
// overwritten.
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
    // Filled once, on the first call, so the loop copies a ready message: two of its nine strings
    // hold text, seven are empty.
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
    // Starting at -1 sends the first call into the branch even when arg is 0.
    static std::int64_t size = -1;
    if (size != arg) {
        // Since emplace removes nothing, going from 100 entries to 10 without this would leave 100
        // in the map.
        filled.clear();
        for (std::int64_t k = 0; k < arg; ++k) {
            // The offset keeps keys equally long up to k = 899999, so they arrive already sorted:
            // k = 7 gives key-100007.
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
