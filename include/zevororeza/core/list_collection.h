//! \file
//! \brief zevororeza::ListCollection, the counted list of handles to one record class.
//!
//! \class zevororeza::ListCollection
//! \brief A counted doubly linked list of handles to records of one class.
//!
//! \code
//! CGroupDataListPtr groups;             // new, empty list, count 1
//! CGroupDataPtr g;                      // new record, count 1
//! groups->push_back(g);                 // the list holds one more: count 2
//! CGroupDataList copy(*groups);         // shares the record: count 3
//! groups->pop_front();                  // count 2
//! groups->pop_front();                  // empty list: nothing happens
//! \endcode
//!
//! A counted object itself (CZL_ParamImpl), held through its own handle
//! (CGroupDataListPtr). Each element is a handle that owns one reference on
//! its record; removing the element, or destroying the list at its last
//! Release, releases it. Each named list (CGroupDataList, ...) is an alias of
//! ListCollection<Record> that the library instantiates and exports; its
//! allocating members run inside the library.
#pragma once

#include <cstdint>
#include <tuple>
#include <list>
#include <type_traits>

#include <zevororeza/core/handle.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/record_fields.h>
#include <zevororeza/export.h>

ZEVOROREZA_BEGIN_DECLARATIONS

namespace zevororeza {

template <class Record>
class ListCollection : public CZL_ParamImpl {
public:
    //! the class of the records held
    using record_type = Record;
    //! the element: a handle, one reference on its record
    using value_type = Ptr<Record>;
    //! the embedded container
    using list_type = std::list<value_type>;
    //! iterator over the handles
    using iterator = typename list_type::iterator;
    //! read-only iterator over the handles
    using const_iterator = typename list_type::const_iterator;
    //! iterator from the last handle to the first
    using reverse_iterator = typename list_type::reverse_iterator;
    //! read-only iterator from the last handle to the first
    using const_reverse_iterator = typename list_type::const_reverse_iterator;

    // -- construction -------------------------------------------------------

    //! empty, count 0. Throws only if the empty list allocates (some standard
    //! libraries give every list a sentinel node), so the guarantee is the
    //! list's own.
    ListCollection() noexcept(std::is_nothrow_default_constructible_v<list_type>);
    //! the source's handles in order: every record gains one reference.
    //! On failure nothing is left behind.
    ListCollection(const ListCollection& other);
    //! removes the target's elements, then appends copies of the source's.
    //! Self-assignment changes nothing; on failure the target is left empty.
    ListCollection& operator=(const ListCollection& other);
    //! removes all elements, releasing their records
    ~ListCollection() override;
    //! a new, empty list with count 0; no reference is taken
    static ListCollection* CreateInstance();

    // -- modifiers ----------------------------------------------------------

    //! removes every element, releasing their records
    void clear() noexcept;
    //! on failure the list keeps the elements it had
    void push_back(const value_type& h);
    //! on failure the list keeps the elements it had
    void push_front(const value_type& h);
    //! take over h's reference, leaving h empty (no count changes). On
    //! failure the list keeps its elements and h keeps its reference.
    void push_back(value_type&& h);
    //! take over h's reference at the front, leaving h empty (no count
    //! changes). On failure the list keeps its elements and h keeps its reference.
    void push_front(value_type&& h);
    //! on an empty list nothing happens
    void pop_back() noexcept;
    //! on an empty list nothing happens
    void pop_front() noexcept;
    //! returns the element after the removed one; given end(), removes
    //! nothing and returns begin()
    iterator erase(iterator pos) noexcept;

    // -- access (front and back: the list must not be empty; checked, with a
    // trap, in the diagnostics build) ---------------------------------------

    //! the first element
    value_type& front() noexcept {
#if ZEVOROREZA_DIAGNOSTICS
        detail::checkPosition(!m_list.empty(), "front", typeid(ListCollection), this, 0, 0, "the list is empty");
#endif
        return m_list.front();
    }
    //! the first element
    const value_type& front() const noexcept {
#if ZEVOROREZA_DIAGNOSTICS
        detail::checkPosition(!m_list.empty(), "front", typeid(ListCollection), this, 0, 0, "the list is empty");
#endif
        return m_list.front();
    }
    //! the last element
    value_type& back() noexcept {
#if ZEVOROREZA_DIAGNOSTICS
        detail::checkPosition(!m_list.empty(), "back", typeid(ListCollection), this, -1, 0, "the list is empty");
#endif
        return m_list.back();
    }
    //! the last element
    const value_type& back() const noexcept {
#if ZEVOROREZA_DIAGNOSTICS
        detail::checkPosition(!m_list.empty(), "back", typeid(ListCollection), this, -1, 0, "the list is empty");
#endif
        return m_list.back();
    }
    //! the first position
    iterator begin() noexcept { return m_list.begin(); }
    //! the first position
    const_iterator begin() const noexcept { return m_list.begin(); }
    //! the position past the last
    iterator end() noexcept { return m_list.end(); }
    //! the position past the last
    const_iterator end() const noexcept { return m_list.end(); }
    //! the last position, going backwards
    reverse_iterator rbegin() noexcept { return m_list.rbegin(); }
    //! the last position, going backwards
    const_reverse_iterator rbegin() const noexcept { return m_list.rbegin(); }
    //! the position before the first, going backwards
    reverse_iterator rend() noexcept { return m_list.rend(); }
    //! the position before the first, going backwards
    const_reverse_iterator rend() const noexcept { return m_list.rend(); }
    //! the number of elements
    std::int32_t size() const noexcept { return static_cast<std::int32_t>(m_list.size()); }
    //! true when there are no elements
    bool empty() const noexcept { return m_list.empty(); }
    //! the embedded list itself; the collection's operations see every change
    list_type& getCollection() noexcept { return m_list; }

    list_type m_list;
};

//! the one field of every list collection
template <class Record>
struct RecordFields<ListCollection<Record>> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() { return std::make_tuple(field("m_list", &ListCollection<Record>::m_list)); }
};

}  // namespace zevororeza

ZEVOROREZA_END_DECLARATIONS
