//! \file
//! \brief zevororeza::WString, the text type of every field, and ZTEXT for its literals.
//!
//! The text of every record field and string container entry is a string of
//! 16-bit code units with value semantics, empty after construction.
//!
//! \code
//! message->m_str1 = ZTEXT("alice");     // the same line on every platform
//! ::SetWindowTextW(hwnd, message->m_str1.c_str());   // Windows: no conversion
//! \endcode
//!
//! On Windows the unit is wchar_t, so the platform's wide APIs take the strings
//! as they are; elsewhere it is char16_t. ZTEXT turns a literal into a literal
//! of the unit type: L"..." on Windows, u"..." elsewhere.
#pragma once

#include <zevororeza/core/config_check.h>  // first: refuses a module that cannot work with the library

#include <string>

//! \brief The library's templates and types: handles, collections, interface
//! references and the wide string. The records themselves are at global scope.
namespace zevororeza {

#if defined(_WIN32)
//! the 16-bit code unit: wchar_t on Windows
using WChar = wchar_t;
#define ZEVOROREZA_WIDE_LITERAL_(s) L##s
#else
//! the 16-bit code unit: char16_t outside Windows
using WChar = char16_t;
#define ZEVOROREZA_WIDE_LITERAL_(s) u##s
#endif

//! a string of 16-bit code units with value semantics, empty when constructed
using WString = std::basic_string<WChar>;

static_assert(sizeof(WChar) == 2, "the wide string holds 16-bit code units");

}  // namespace zevororeza

//! a string or character literal of the wide string's unit type
#define ZTEXT(s) ZEVOROREZA_WIDE_LITERAL_(s)
