// The text type of every record field and string container entry: a string
// of 16-bit code units with value semantics, empty after construction.
#pragma once

#include <string>

namespace zevororeza {

#if defined(_WIN32)
using WString = std::wstring;
#else
using WString = std::u16string;
#endif

static_assert(sizeof(WString::value_type) == 2, "the wide string holds 16-bit code units");

}  // namespace zevororeza
