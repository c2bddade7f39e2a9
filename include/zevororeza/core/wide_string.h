// The text type of every record field and string container entry: a string
// of 16-bit code units with value semantics, empty after construction.
//
//   message->m_str1 = ZTEXT("alice");     // the same line on every platform
//   ::SetWindowTextW(hwnd, message->m_str1.c_str());   // Windows: no conversion
//
// On Windows the unit is wchar_t, so the platform's wide APIs take the strings
// as they are; elsewhere it is char16_t. ZTEXT turns a literal into a literal
// of the unit type: L"..." on Windows, u"..." elsewhere.
#pragma once

#include <zevororeza/core/config_check.h>  // first: refuses a module that cannot work with the library

#include <string>

namespace zevororeza {

#if defined(_WIN32)
using WChar = wchar_t;
#define ZEVOROREZA_WIDE_LITERAL_(s) L##s
#else
using WChar = char16_t;
#define ZEVOROREZA_WIDE_LITERAL_(s) u##s
#endif

using WString = std::basic_string<WChar>;

static_assert(sizeof(WChar) == 2, "the wide string holds 16-bit code units");

}  // namespace zevororeza

//! a string or character literal of the wide string's unit type
#define ZTEXT(s) ZEVOROREZA_WIDE_LITERAL_(s)
