//! \file
//! \brief Conversions between the wide text of the records (WString, 16-bit
//! UTF-16 code units) and UTF-8, header-only.
//!
//! \code
//! auto utf8 = zevororeza::toUtf8(message->m_str2);       // WString -> UTF-8
//! if (!utf8) { /* utf8.error, utf8.position: the bad 16-bit unit */ }
//! std::puts(utf8.text.c_str());
//!
//! auto wide = zevororeza::fromUtf8(bytes);              // UTF-8 -> WString
//! message->m_str2 = wide.value();                        // throws on bad input
//! \endcode
//!
//! Surrogate pairs become one 4-byte sequence and back. Invalid input is never
//! replaced or skipped silently: the result says what was wrong and where, its
//! text holds the conversion of everything before that point, and value()
//! throws zevororeza::TextConversionError. Invalid input is a lone surrogate
//! (or a low one before its high one) on the wide side; on the UTF-8 side a
//! byte that cannot start a sequence, a missing or stray continuation byte, a
//! sequence cut off by the end of the input, an overlong form, an encoded
//! surrogate, or a code point above U+10FFFF. The input is read only within
//! its length, and the output grows only through the string's own operations.
#pragma once

#include <zevororeza/core/config_check.h>  // first: refuses a module that cannot work with the library

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <zevororeza/core/wide_string.h>

namespace zevororeza {

//! what made a conversion stop
enum class TextError : std::uint8_t {
    None,  //!< converted in full
    LoneSurrogate,  //!< wide: a high surrogate without its low one, or a low one alone
    InvalidByte,  //!< UTF-8: a byte that cannot start a sequence (0x80-0xBF, 0xC0, 0xC1, 0xF5-0xFF)
    BadContinuation,  //!< UTF-8: a sequence whose next byte is not 0x80-0xBF
    TruncatedSequence,  //!< UTF-8: the input ends inside a sequence
    OverlongSequence,  //!< UTF-8: a longer form than the code point needs
    EncodedSurrogate,  //!< UTF-8: U+D800 to U+DFFF encoded directly
    OutOfRange,  //!< UTF-8: a code point above U+10FFFF
};

//! a short English description of the error
constexpr const char* describe(TextError e) noexcept {
    switch (e) {
    case TextError::None:
        return "no error";
    case TextError::LoneSurrogate:
        return "lone surrogate";
    case TextError::InvalidByte:
        return "byte that cannot start a UTF-8 sequence";
    case TextError::BadContinuation:
        return "missing UTF-8 continuation byte";
    case TextError::TruncatedSequence:
        return "UTF-8 sequence cut off by the end of the input";
    case TextError::OverlongSequence:
        return "overlong UTF-8 sequence";
    case TextError::EncodedSurrogate:
        return "surrogate encoded in UTF-8";
    case TextError::OutOfRange:
        return "code point above U+10FFFF";
    }
    return "unknown error";
}

//! raised by TextResult::value() when the conversion stopped at bad input
class TextConversionError : public std::runtime_error {
public:
    //! the error e at unit position of the input; the message names both
    TextConversionError(TextError e, std::size_t position)
        : std::runtime_error(std::string("zevororeza: invalid text at unit ") + std::to_string(position) + ": " +
                             describe(e)),
          m_error(e),
          m_position(position) {}
    //! why the conversion stopped
    TextError error() const noexcept { return m_error; }
    //! where the character that could not be converted starts: an index into
    //! the input, as TextResult::position
    std::size_t position() const noexcept { return m_position; }

private:
    TextError m_error;
    std::size_t m_position;
};

//! the converted text, or how far the conversion got and why it stopped
template <class String>
struct TextResult {
    String text;  //!< all of it, or the conversion of the input before position
    //! why the conversion stopped; TextError::None if it did not
    TextError error = TextError::None;
    //! on error: where the character that could not be converted starts, as an
    //! index into the input. For toUtf8 it counts 16-bit units: the lone
    //! surrogate, or the high surrogate whose low one is missing. For fromUtf8
    //! it counts bytes: the first byte of the bad sequence, also when the byte
    //! at fault is a later one (a missing continuation byte) or the input ends
    //! inside it.
    std::size_t position = 0;

    //! true when the whole input was converted
    bool ok() const noexcept { return error == TextError::None; }
    //! ok()
    explicit operator bool() const noexcept { return ok(); }
    //! the text; throws TextConversionError if the input was invalid
    const String& value() const& {
        if (!ok()) {
            throw TextConversionError(error, position);
        }
        return text;
    }
    //! the text, moved out of the result; throws TextConversionError if the input was invalid
    String value() && {
        if (!ok()) {
            throw TextConversionError(error, position);
        }
        return std::move(text);
    }
};

namespace detail {

inline void appendUtf8(std::string& out, std::uint32_t cp) {
    auto byte = [](std::uint32_t v) { return static_cast<char>(static_cast<unsigned char>(v)); };
    if (cp < 0x80u) {
        out += byte(cp);
    } else if (cp < 0x800u) {
        out += byte(0xC0u | (cp >> 6));
        out += byte(0x80u | (cp & 0x3Fu));
    } else if (cp < 0x10000u) {
        out += byte(0xE0u | (cp >> 12));
        out += byte(0x80u | ((cp >> 6) & 0x3Fu));
        out += byte(0x80u | (cp & 0x3Fu));
    } else {
        out += byte(0xF0u | (cp >> 18));
        out += byte(0x80u | ((cp >> 12) & 0x3Fu));
        out += byte(0x80u | ((cp >> 6) & 0x3Fu));
        out += byte(0x80u | (cp & 0x3Fu));
    }
}

// Any 16-bit code unit type: char16_t, or wchar_t where it is 16 bits wide.
template <class Unit>
TextResult<std::string> utf16ToUtf8(const Unit* s, std::size_t n) {
    static_assert(sizeof(Unit) == 2, "the wide text is made of 16-bit UTF-16 code units");
    TextResult<std::string> r;
    r.text.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t u = static_cast<std::uint16_t>(s[i]);
        std::uint32_t cp = u;
        if (u >= 0xD800u && u <= 0xDBFFu) {
            const std::uint32_t low = i + 1 < n ? static_cast<std::uint16_t>(s[i + 1]) : 0u;
            if (low < 0xDC00u || low > 0xDFFFu) {
                r.error = TextError::LoneSurrogate;
                r.position = i;
                return r;
            }
            cp = 0x10000u + ((u - 0xD800u) << 10) + (low - 0xDC00u);
            ++i;
        } else if (u >= 0xDC00u && u <= 0xDFFFu) {
            r.error = TextError::LoneSurrogate;
            r.position = i;
            return r;
        }
        appendUtf8(r.text, cp);
    }
    return r;
}

template <class Unit>
TextResult<std::basic_string<Unit>> utf8ToUtf16(const char* s, std::size_t n) {
    static_assert(sizeof(Unit) == 2, "the wide text is made of 16-bit UTF-16 code units");
    TextResult<std::basic_string<Unit>> r;
    r.text.reserve(n);
    auto fail = [&r](TextError e, std::size_t at) {
        r.error = e;
        r.position = at;
    };
    std::size_t i = 0;
    while (i < n) {
        const std::uint32_t b0 = static_cast<unsigned char>(s[i]);
        if (b0 < 0x80u) {
            r.text += static_cast<Unit>(b0);
            ++i;
            continue;
        }
        // The second byte's range depends on the lead byte (the Unicode
        // standard's table of well-formed sequences): outside it, the
        // sequence is overlong (E0, F0), a surrogate (ED) or above U+10FFFF
        // (F4) whatever follows, so that is the error, and it is found at
        // the second byte.
        std::size_t length = 0;
        std::uint32_t cp = 0;
        std::uint32_t low = 0x80u;
        std::uint32_t high = 0xBFu;
        TextError outside = TextError::BadContinuation;
        if (b0 >= 0xC2u && b0 <= 0xDFu) {
            length = 2;
            cp = b0 & 0x1Fu;
        } else if (b0 >= 0xE0u && b0 <= 0xEFu) {
            length = 3;
            cp = b0 & 0x0Fu;
            if (b0 == 0xE0u) {
                low = 0xA0u;
                outside = TextError::OverlongSequence;
            } else if (b0 == 0xEDu) {
                high = 0x9Fu;
                outside = TextError::EncodedSurrogate;
            }
        } else if (b0 >= 0xF0u && b0 <= 0xF4u) {
            length = 4;
            cp = b0 & 0x07u;
            if (b0 == 0xF0u) {
                low = 0x90u;
                outside = TextError::OverlongSequence;
            } else if (b0 == 0xF4u) {
                high = 0x8Fu;
                outside = TextError::OutOfRange;
            }
        } else {
            fail(TextError::InvalidByte, i);
            return r;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (i + k >= n) {
                fail(TextError::TruncatedSequence, i);
                return r;
            }
            const std::uint32_t b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0u) != 0x80u) {
                fail(TextError::BadContinuation, i);
                return r;
            }
            if (k == 1 && (b < low || b > high)) {
                fail(outside, i);
                return r;
            }
            cp = (cp << 6) | (b & 0x3Fu);
        }
        if (cp < 0x10000u) {
            r.text += static_cast<Unit>(cp);
        } else {
            cp -= 0x10000u;
            r.text += static_cast<Unit>(0xD800u + (cp >> 10));
            r.text += static_cast<Unit>(0xDC00u + (cp & 0x3FFu));
        }
        i += length;
    }
    return r;
}

}  // namespace detail

//! the UTF-8 form of wide text (a WString, a ZTEXT literal, a view)
inline TextResult<std::string> toUtf8(std::basic_string_view<WChar> text) {
    return detail::utf16ToUtf8(text.data(), text.size());
}

//! wide text from UTF-8 (a std::string, a literal, a view)
inline TextResult<WString> fromUtf8(std::string_view text) {
    return detail::utf8ToUtf16<WChar>(text.data(), text.size());
}
#if defined(__cpp_char8_t)
//! wide text from C++20 UTF-8 text (u8"..." literals, std::u8string)
inline TextResult<WString> fromUtf8(std::u8string_view text) {
    return detail::utf8ToUtf16<WChar>(reinterpret_cast<const char*>(text.data()), text.size());
}
#endif

}  // namespace zevororeza
