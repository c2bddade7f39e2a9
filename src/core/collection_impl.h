// Out-of-line members of the collection templates. Only the library's own
// sources include this file: the explicit instantiations there are the one
// copy of every allocating member, and client modules call into them.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include <zevororeza/core/list_collection.h>
#include <zevororeza/core/vector_collection.h>

#include "clear_and_copy.h"
#include "create_instance.h"

namespace zevororeza {
namespace detail {

// Whether h is one of v's elements (std::less: a total order on any pointers).
template <class Vector>
bool isElementOf(const Vector& v, const typename Vector::value_type& h) noexcept {
    const std::less<const typename Vector::value_type*> before;
    const auto* const first = v.data();
    return !v.empty() && !before(&h, first) && before(&h, first + v.size());
}

#if ZEVOROREZA_DIAGNOSTICS
// The diagnostics build's check of an iterator given to a vector: a
// position of its own, [begin, end) for an element, [begin, end] for a place
// to insert; the offset of another vector's iterator falls outside.
template <class Collection>
void checkIterator(const Collection& c, typename Collection::vector_type::const_iterator pos, bool element,
                   const char* operation) noexcept {
    const auto& v = c.m_vec1;
    const std::ptrdiff_t at = pos - v.begin();
    const auto size = static_cast<std::ptrdiff_t>(v.size());
    checkPosition(at >= 0 && at <= size, operation, typeid(Collection), &c, at, v.size(),
                  "not a position of this vector: an iterator of another collection, or one made invalid");
    checkPosition(!element || at < size, operation, typeid(Collection), &c, at, v.size(),
                  "the end of the vector: no element there");
}
#endif

// A copy of a collection's container made as that collection's own
// operation: the references the copy takes are the collection's.
#if ZEVOROREZA_DIAGNOSTICS
template <class Container>
Container copiedBy(const CZL_ParamImpl* collection, const Container& source) {
    const InCollection own(collection);
    return source;
}
#endif

}  // namespace detail

// Marks the rest of a collection's member as the collection's own operation
// in the diagnostics build (see detail::InCollection); nothing otherwise.
#if ZEVOROREZA_DIAGNOSTICS
#define ZEVOROREZA_OWN_OPERATION_ const detail::InCollection own(this)
#define ZEVOROREZA_HANDED_OVER_(element) own.handedOver(element)
#else
#define ZEVOROREZA_OWN_OPERATION_ static_cast<void>(0)
#define ZEVOROREZA_HANDED_OVER_(element) static_cast<void>(0)
#endif

// -- ListCollection ---------------------------------------------------------

template <class Record>
ListCollection<Record>::ListCollection() noexcept(std::is_nothrow_default_constructible_v<list_type>) = default;

#if ZEVOROREZA_DIAGNOSTICS
template <class Record>
ListCollection<Record>::ListCollection(const ListCollection& other)
    : CZL_ParamImpl(other), m_list(detail::copiedBy(this, other.m_list)) {}
#else
template <class Record>
ListCollection<Record>::ListCollection(const ListCollection& other) : CZL_ParamImpl(other), m_list(other.m_list) {}
#endif

template <class Record>
ListCollection<Record>& ListCollection<Record>::operator=(const ListCollection& other) {
    ZEVOROREZA_OWN_OPERATION_;
    if (this != &other) {
        detail::clearAndCopy(m_list, other.m_list);
    }
    return *this;
}

#if ZEVOROREZA_DIAGNOSTICS
template <class Record>
ListCollection<Record>::~ListCollection() {
    ZEVOROREZA_OWN_OPERATION_;
    m_list.clear();  // here, where the releases are the list's own
}
#else
template <class Record>
ListCollection<Record>::~ListCollection() = default;
#endif

template <class Record>
ListCollection<Record>* ListCollection<Record>::CreateInstance() {
    return detail::createInstance<ListCollection>([](void* p) { return new (p) ListCollection; });
}

template <class Record>
void ListCollection<Record>::clear() noexcept {
    ZEVOROREZA_OWN_OPERATION_;
    m_list.clear();
}

template <class Record>
void ListCollection<Record>::push_back(const value_type& h) {
    ZEVOROREZA_OWN_OPERATION_;
    m_list.push_back(h);
}

template <class Record>
void ListCollection<Record>::push_front(const value_type& h) {
    ZEVOROREZA_OWN_OPERATION_;
    m_list.push_front(h);
}

// The node is allocated before h is moved into it, so a failure leaves h as
// it was. List nodes never move, so h may also be one of this list's elements.
template <class Record>
void ListCollection<Record>::push_back(value_type&& h) {
    ZEVOROREZA_OWN_OPERATION_;
    m_list.push_back(std::move(h));
    ZEVOROREZA_HANDED_OVER_(m_list.back());
}

template <class Record>
void ListCollection<Record>::push_front(value_type&& h) {
    ZEVOROREZA_OWN_OPERATION_;
    m_list.push_front(std::move(h));
    ZEVOROREZA_HANDED_OVER_(m_list.front());
}

template <class Record>
void ListCollection<Record>::pop_back() noexcept {
    ZEVOROREZA_OWN_OPERATION_;
    if (!m_list.empty()) {
        m_list.pop_back();
    }
}

template <class Record>
void ListCollection<Record>::pop_front() noexcept {
    ZEVOROREZA_OWN_OPERATION_;
    if (!m_list.empty()) {
        m_list.pop_front();
    }
}

template <class Record>
typename ListCollection<Record>::iterator ListCollection<Record>::erase(iterator pos) noexcept {
#if ZEVOROREZA_DIAGNOSTICS
    // A list's iterator does not know its list: looked for among the elements.
    auto it = m_list.begin();
    while (it != pos && it != m_list.end()) {
        ++it;
    }
    if (it != pos) {
        library_built_with_ZEVOROREZA_DIAGNOSTICS::positionOutside(
            "erase", typeid(ListCollection), this, false, 0, m_list.size(),
            "not a position of this list: an iterator of another collection, or one made invalid");
    }
#endif
    if (pos == m_list.end()) {
        return m_list.begin();
    }
    ZEVOROREZA_OWN_OPERATION_;
    return m_list.erase(pos);
}

// -- VectorCollection -------------------------------------------------------

template <class Record>
VectorCollection<Record>::VectorCollection() noexcept(std::is_nothrow_default_constructible_v<vector_type>) = default;

#if ZEVOROREZA_DIAGNOSTICS
template <class Record>
VectorCollection<Record>::VectorCollection(const VectorCollection& other)
    : CZL_ParamImpl(other), m_vec1(detail::copiedBy(this, other.m_vec1)) {}
#else
template <class Record>
VectorCollection<Record>::VectorCollection(const VectorCollection& other)
    : CZL_ParamImpl(other), m_vec1(other.m_vec1) {}
#endif

template <class Record>
VectorCollection<Record>& VectorCollection<Record>::operator=(const VectorCollection& other) {
    if (this == &other) {
        return *this;
    }
    ZEVOROREZA_OWN_OPERATION_;
    if (other.m_vec1.size() > m_vec1.capacity()) {
        // Give up the old elements and storage before asking for more, so a
        // failure leaves this vector empty instead of holding both arrays.
        vector_type().swap(m_vec1);
        m_vec1.reserve(other.m_vec1.size());
        m_vec1.insert(m_vec1.end(), other.m_vec1.begin(), other.m_vec1.end());
    } else {
        m_vec1 = other.m_vec1;  // fits the storage: handle copies only, nothing allocated
    }
    return *this;
}

#if ZEVOROREZA_DIAGNOSTICS
template <class Record>
VectorCollection<Record>::~VectorCollection() {
    ZEVOROREZA_OWN_OPERATION_;
    m_vec1.clear();  // here, where the releases are the vector's own
}
#else
template <class Record>
VectorCollection<Record>::~VectorCollection() = default;
#endif

template <class Record>
VectorCollection<Record>* VectorCollection<Record>::CreateInstance() {
    return detail::createInstance<VectorCollection>([](void* p) { return new (p) VectorCollection; });
}

template <class Record>
VectorCollection<Record>* VectorCollection<Record>::CreateCopy(const VectorCollection& other) {
    return detail::createInstance<VectorCollection>([&other](void* p) { return new (p) VectorCollection(other); });
}

template <class Record>
void VectorCollection<Record>::clear() noexcept {
    ZEVOROREZA_OWN_OPERATION_;
    m_vec1.clear();
}

template <class Record>
void VectorCollection<Record>::growPushBack(const value_type& h) {
    ZEVOROREZA_OWN_OPERATION_;
    m_vec1.push_back(h);  // copies h into the new slot before the old elements move
}

#if defined(_WIN32)
template <class Record>
void VectorCollection<Record>::push_back(const value_type& h) {
    ZEVOROREZA_OWN_OPERATION_;
    m_vec1.push_back(h);
}
#endif

template <class Record>
typename VectorCollection<Record>::iterator VectorCollection<Record>::insert(iterator pos, const value_type& h) {
#if ZEVOROREZA_DIAGNOSTICS
    detail::checkIterator(*this, pos, false, "insert");
#endif
    ZEVOROREZA_OWN_OPERATION_;
    return m_vec1.insert(pos, h);  // takes its own copy of h before anything moves
}

// A standard vector may assume that an rvalue argument is no element of its
// own, so an own element goes in as a copy and its old slot is emptied after
// the copy succeeded. Otherwise the storage is obtained before h is moved
// (handles move without throwing), so a failure leaves h as it was.

template <class Record>
void VectorCollection<Record>::push_back(value_type&& h) {
    ZEVOROREZA_OWN_OPERATION_;
    if (detail::isElementOf(m_vec1, h)) {
        const std::size_t from = static_cast<std::size_t>(&h - m_vec1.data());
        m_vec1.push_back(h);
        m_vec1[from] = value_type(nullptr);  // the old slot gives up its reference
        return;
    }
    m_vec1.push_back(std::move(h));
    ZEVOROREZA_HANDED_OVER_(m_vec1.back());
}

template <class Record>
typename VectorCollection<Record>::iterator VectorCollection<Record>::insert(iterator pos, value_type&& h) {
#if ZEVOROREZA_DIAGNOSTICS
    detail::checkIterator(*this, pos, false, "insert");
#endif
    ZEVOROREZA_OWN_OPERATION_;
    if (detail::isElementOf(m_vec1, h)) {
        std::size_t from = static_cast<std::size_t>(&h - m_vec1.data());
        const std::size_t at = static_cast<std::size_t>(pos - m_vec1.begin());
        m_vec1.insert(pos, h);
        if (from >= at) {
            ++from;  // moved up by the insertion
        }
        m_vec1[from] = value_type(nullptr);  // the old slot gives up its reference
        return m_vec1.begin() + static_cast<std::ptrdiff_t>(at);
    }
#if ZEVOROREZA_DIAGNOSTICS
    const iterator at = m_vec1.insert(pos, std::move(h));
    ZEVOROREZA_HANDED_OVER_(*at);
    return at;
#else
    return m_vec1.insert(pos, std::move(h));
#endif
}

template <class Record>
void VectorCollection<Record>::pop_back() noexcept {
    ZEVOROREZA_OWN_OPERATION_;
    if (!m_vec1.empty()) {
        m_vec1.pop_back();
    }
}

template <class Record>
typename VectorCollection<Record>::iterator VectorCollection<Record>::erase(iterator pos) noexcept {
#if ZEVOROREZA_DIAGNOSTICS
    detail::checkIterator(*this, pos, true, "erase");
#endif
    ZEVOROREZA_OWN_OPERATION_;
    return m_vec1.erase(pos);
}

template <class Record>
typename VectorCollection<Record>::iterator VectorCollection<Record>::erase(iterator first, iterator last) noexcept {
#if ZEVOROREZA_DIAGNOSTICS
    detail::checkIterator(*this, first, false, "erase");
    detail::checkIterator(*this, last, false, "erase");
    detail::checkPosition(first <= last, "erase", typeid(VectorCollection), this, last - m_vec1.begin(), m_vec1.size(),
                          "the range ends before its first position");
#endif
    ZEVOROREZA_OWN_OPERATION_;
    return m_vec1.erase(first, last);
}

}  // namespace zevororeza

#undef ZEVOROREZA_OWN_OPERATION_
#undef ZEVOROREZA_HANDED_OVER_
