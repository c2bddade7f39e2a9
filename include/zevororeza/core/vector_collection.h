//! \file
//! \brief zevororeza::VectorCollection, the counted array of handles to one record class.
//!
//! \class zevororeza::VectorCollection
//! \brief A counted growable array of handles to records of one class.
//!
//! \code
//! CIMTextMessageVectorPtr messages;     // new, empty vector, count 1
//! CIMTextMessagePtr m;                  // new record, count 1
//! messages->push_back(m);               // the vector holds one more: count 2
//! messages->push_back((*messages)[0]);  // its own element, safe across growth: 3
//! messages->erase(messages->begin());   // count 2
//! \endcode
//!
//! A counted object itself (CZL_ParamImpl), held through its own handle
//! (CIMTextMessageVectorPtr). Each element is a handle that owns one reference
//! on its record; removing the element, or destroying the vector at its last
//! Release, releases it. Each named vector (CIMTextMessageVector,
//! LocalAddContactVector, ...) is an alias of VectorCollection<Record> that the
//! library instantiates and exports; its allocating members run inside the
//! library.
#pragma once

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <vector>

#include <zevororeza/core/handle.h>
#include <zevororeza/core/param_impl.h>
#include <zevororeza/core/record_fields.h>
#include <zevororeza/export.h>

ZEVOROREZA_BEGIN_DECLARATIONS

namespace zevororeza {

template <class Record>
class VectorCollection : public CZL_ParamImpl {
public:
    //! the element: a handle, one reference on its record
    using value_type = Ptr<Record>;
    //! the class of the records held
    using record_type = Record;
    //! the embedded container
    using vector_type = std::vector<value_type>;
    //! iterator over the handles
    using iterator = typename vector_type::iterator;
    //! read-only iterator over the handles
    using const_iterator = typename vector_type::const_iterator;
    //! iterator from the last handle to the first
    using reverse_iterator = typename vector_type::reverse_iterator;
    //! read-only iterator from the last handle to the first
    using const_reverse_iterator = typename vector_type::const_reverse_iterator;

    // -- construction -------------------------------------------------------

    //! empty, no storage allocated, count 0; as non-throwing as the empty vector
    VectorCollection() noexcept(std::is_nothrow_default_constructible_v<vector_type>);
    //! the source's handles in order: every record gains one reference.
    //! On failure nothing is left behind.
    VectorCollection(const VectorCollection& other);
    //! the target ends with the source's handles. A source larger than the
    //! target's storage frees that storage first, so a failure leaves the
    //! target empty. Self-assignment changes nothing.
    VectorCollection& operator=(const VectorCollection& other);
    //! destroys all elements, releasing their records, and frees the storage
    ~VectorCollection() override;
    //! a new, empty vector with count 0; no reference is taken
    static VectorCollection* CreateInstance();
    //! a new vector holding other's handles, count 0: one call that allocates
    //! and copy-constructs; every record gains one reference
    static VectorCollection* CreateCopy(const VectorCollection& other);

    // -- modifiers ----------------------------------------------------------

    //! removes every element, releasing their records
    void clear() noexcept;
    //! h may be one of this vector's own elements; on failure the vector
    //! keeps its elements. Outside Windows, while there is room the handle
    //! is copied in place in the caller's code and a full array goes to
    //! growPushBack: the storage is only ever allocated and freed inside the
    //! library.
#if defined(_WIN32)
    // A DLL's explicit instantiations do not export inline members with
    // every toolchain (MinGW's GCC leaves them out), and clients built
    // before growPushBack import this one: out of line there.
    void push_back(const value_type& h);
#else
    void push_back(const value_type& h) {
#if ZEVOROREZA_DIAGNOSTICS
        const detail::InCollection own(this);  // the copy's reference is the vector's
#endif
        if (m_vec1.size() != m_vec1.capacity()) {
            m_vec1.emplace_back(h);  // no reallocation: the test above rules it out
        } else {
            growPushBack(h);
        }
    }
#endif
    //! the full-array path of push_back: a larger array, the old handles
    //! moved over and h copied in; h may be one of this vector's own
    //! elements. On failure the vector keeps its elements.
    void growPushBack(const value_type& h);
    //! inserts before pos and returns the new element's iterator; h may be
    //! one of this vector's own elements
    iterator insert(iterator pos, const value_type& h);
    //! take over h's reference, leaving h empty (no count changes); h may be
    //! one of this vector's own elements, whose slot is then left empty. On
    //! failure the vector keeps its elements and h keeps its reference.
    void push_back(value_type&& h);
    //! inserts before pos, taking over h's reference and leaving h empty (no
    //! count changes), and returns the new element's iterator; h may be one of
    //! this vector's own elements. On failure the vector keeps its elements and
    //! h keeps its reference.
    iterator insert(iterator pos, value_type&& h);
    //! on an empty vector nothing happens
    void pop_back() noexcept;
    //! pos must designate an element; returns the same position
    iterator erase(iterator pos) noexcept;
    //! removes [first, last); returns first's position
    iterator erase(iterator first, iterator last) noexcept;

    // -- access (no range checks; checked, with a trap, in the diagnostics build)

    //! element i; 0 <= i < size()
    value_type& operator[](std::int32_t i) noexcept {
#if ZEVOROREZA_DIAGNOSTICS
        detail::checkPosition(i >= 0 && static_cast<std::size_t>(i) < m_vec1.size(), "operator[]",
                              typeid(VectorCollection), this, i, m_vec1.size(), "outside the vector's elements");
#endif
        return m_vec1[static_cast<std::size_t>(i)];
    }
    //! element i; 0 <= i < size()
    const value_type& operator[](std::int32_t i) const noexcept {
#if ZEVOROREZA_DIAGNOSTICS
        detail::checkPosition(i >= 0 && static_cast<std::size_t>(i) < m_vec1.size(), "operator[]",
                              typeid(VectorCollection), this, i, m_vec1.size(), "outside the vector's elements");
#endif
        return m_vec1[static_cast<std::size_t>(i)];
    }
    //! the first element
    value_type& front() noexcept {
#if ZEVOROREZA_DIAGNOSTICS
        detail::checkPosition(!m_vec1.empty(), "front", typeid(VectorCollection), this, 0, m_vec1.size(),
                              "the vector is empty");
#endif
        return m_vec1.front();
    }
    //! the first element
    const value_type& front() const noexcept {
#if ZEVOROREZA_DIAGNOSTICS
        detail::checkPosition(!m_vec1.empty(), "front", typeid(VectorCollection), this, 0, m_vec1.size(),
                              "the vector is empty");
#endif
        return m_vec1.front();
    }
    //! the last element
    value_type& back() noexcept {
#if ZEVOROREZA_DIAGNOSTICS
        detail::checkPosition(!m_vec1.empty(), "back", typeid(VectorCollection), this, -1, m_vec1.size(),
                              "the vector is empty");
#endif
        return m_vec1.back();
    }
    //! the last element
    const value_type& back() const noexcept {
#if ZEVOROREZA_DIAGNOSTICS
        detail::checkPosition(!m_vec1.empty(), "back", typeid(VectorCollection), this, -1, m_vec1.size(),
                              "the vector is empty");
#endif
        return m_vec1.back();
    }
    //! the first position
    iterator begin() noexcept { return m_vec1.begin(); }
    //! the first position
    const_iterator begin() const noexcept { return m_vec1.begin(); }
    //! the position past the last
    iterator end() noexcept { return m_vec1.end(); }
    //! the position past the last
    const_iterator end() const noexcept { return m_vec1.end(); }
    //! the last position, going backwards
    reverse_iterator rbegin() noexcept { return m_vec1.rbegin(); }
    //! the last position, going backwards
    const_reverse_iterator rbegin() const noexcept { return m_vec1.rbegin(); }
    //! the position before the first, going backwards
    reverse_iterator rend() noexcept { return m_vec1.rend(); }
    //! the position before the first, going backwards
    const_reverse_iterator rend() const noexcept { return m_vec1.rend(); }
    //! the number of elements
    std::int32_t size() const noexcept { return static_cast<std::int32_t>(m_vec1.size()); }
    //! true when there are no elements
    bool empty() const noexcept { return m_vec1.empty(); }
    //! the embedded array itself; the collection's operations see every change
    vector_type& getCollection() noexcept { return m_vec1; }

    vector_type m_vec1;
};

//! the one field of every vector collection
template <class Record>
struct RecordFields<VectorCollection<Record>> {
    //! the fields' names and members, in layout order
    static constexpr auto fields() { return std::make_tuple(field("m_vec1", &VectorCollection<Record>::m_vec1)); }
};

}  // namespace zevororeza

ZEVOROREZA_END_DECLARATIONS
