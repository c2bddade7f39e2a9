// Plain structs with the same fields, in the same order and with the same
// defaults, as the library records they stand in for.
#pragma once

#include <cstdint>

#include <zevororeza/core/wide_string.h>

namespace zbench {

using zevororeza::WString;

struct PlainGroupData {
    std::int32_t m_n1 = 0;
    std::int32_t m_n2 = 0;
    WString m_str1;
    std::int64_t m_ll1 = -1;
};

struct PlainTextMessage {
    WString m_str1;
    std::uint16_t m_w1 = 0;
    WString m_str2;
    std::int64_t m_ll1 = 0;
    WString m_str3;
    WString m_str4;
    WString m_str5;
    std::int64_t m_ll2 = 0;
    WString m_str6;
    WString m_str7;
    std::uint8_t m_by1 = 0;
    std::uint8_t m_by2 = 0;
    std::int32_t m_n1 = 0;
    WString m_str8;
    WString m_str9;
    std::int32_t m_n2 = 0;
    std::int32_t m_n3 = 0;
    std::uint8_t m_by3 = 0;
    std::uint8_t m_by4 = 1;
    std::uint8_t m_by5 = 1;
    std::uint8_t m_by6 = 1;
    std::uint8_t m_by7 = 0;
    std::int32_t m_n4 = 0;
};

struct PlainDownloadReq {
    WString m_str1;
    WString m_str2;
    WString m_str3;
    std::int32_t m_n1 = 0;
    std::uint8_t m_by1 = 0;
    std::int32_t m_n2 = 60;
    std::uint8_t m_by2 = 0;
};

// TradeItem holds one counted interface reference; the plain peer holds an
// interface pointer of the same width, null by default and released, if
// set, when the struct goes: the same work as the library's field.
struct PlainUnknown {
    virtual void AddRef() = 0;
    virtual void Release() = 0;

protected:
    ~PlainUnknown() = default;
};

struct PlainTradeItem {
    PlainTradeItem() = default;
    PlainTradeItem(const PlainTradeItem&) = delete;
    PlainTradeItem& operator=(const PlainTradeItem&) = delete;
    ~PlainTradeItem() {
        if (m_sp1 != nullptr) {
            m_sp1->Release();
        }
    }
    PlainUnknown* m_sp1 = nullptr;
};

struct PlainPaString {
    WString m_str1;
};

//! the text both sides put into a filled message: long enough for the heap
void fillMessage(WString& sender, WString& text);

}  // namespace zbench
