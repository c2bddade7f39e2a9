// The assignment of the library's containers that is never left half done.
// Only the library's own sources include this file.
#pragma once

namespace zevororeza {
namespace detail {

// Replaces dst's contents with copies of src's: dst is emptied first, and a
// failure part-way empties it again, so it is never left half-assigned.
template <class Container>
void clearAndCopy(Container& dst, const Container& src) {
    dst.clear();
    try {
        dst = src;
    } catch (...) {
        dst.clear();
        throw;
    }
}

}  // namespace detail
}  // namespace zevororeza
