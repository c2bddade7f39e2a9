// Helpers of the list and vector collection tests.
#pragma once

#include <vector>

#include <zevororeza/core/list_collection.h>
#include <zevororeza/core/vector_collection.h>

namespace ztest {

//! the records a collection holds, first to last (null for an empty handle)
template <class C>
std::vector<typename C::record_type*> recordsOf(const C& c) {
    std::vector<typename C::record_type*> out;
    for (const auto& h : c) {
        out.push_back(h);
    }
    return out;
}

//! appends fresh records until a vector's storage is full, so the next append
//! must grow it; a list has no storage to fill
template <class Record>
void fillToCapacity(zevororeza::VectorCollection<Record>& c) {
    while (c.getCollection().size() < c.getCollection().capacity()) {
        c.push_back(typename zevororeza::VectorCollection<Record>::value_type());
    }
}
template <class Record>
void fillToCapacity(zevororeza::ListCollection<Record>&) {}

}  // namespace ztest
