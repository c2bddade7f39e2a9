// The measured operations, one function per side of a comparison.
//
// A kernel runs its operation `n` times. Called with n == 0 it only builds
// the state it works on (a source collection of `arg` elements, a shared
// handle, ...), so the harness can prepare it before any timing or before
// threads start. Kernels of the library and of every peer live in
// translation units of their own, so that code placement of one side never
// moves the other.
//
// Each family of kernels (creating a record, copying a handle, filling,
// copying and walking a collection) is written once below, as a template.
// Every side instantiates it in its own translation unit with types of its
// own; the templates sit in an unnamed namespace, so every instantiation is
// local to the unit that makes it and no code is shared or folded between
// two sides.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace zbench {

using Kernel = void (*)(std::int64_t arg, std::size_t n);

// Keeps the compiler from proving a value unused, at no cost beyond a register.
template <class T>
inline void keep(T const& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}

#define ZBENCH_KERNEL(name) void name(std::int64_t arg, std::size_t n)

namespace lib {
ZBENCH_KERNEL(createGroupData);
ZBENCH_KERNEL(createTextMessage);
ZBENCH_KERNEL(createDownloadReq);
ZBENCH_KERNEL(createTradeItem);
ZBENCH_KERNEL(createPaString);
ZBENCH_KERNEL(createVector);  // an empty vector collection
ZBENCH_KERNEL(createList);  // an empty list collection
ZBENCH_KERNEL(handleCopy);
ZBENCH_KERNEL(handleCopyShared);  // one handle shared by every thread
ZBENCH_KERNEL(copyFilledMessage);
ZBENCH_KERNEL(vectorPush);
ZBENCH_KERNEL(vectorCopy);
ZBENCH_KERNEL(vectorIterate);
ZBENCH_KERNEL(listPush);
ZBENCH_KERNEL(listCopy);
ZBENCH_KERNEL(listIterate);
ZBENCH_KERNEL(stringMapCopy);
}  // namespace lib

namespace atomic_pair {
ZBENCH_KERNEL(incrementDecrement);
ZBENCH_KERNEL(incrementDecrementShared);
}  // namespace atomic_pair

namespace std_shared {
ZBENCH_KERNEL(createGroupData);
ZBENCH_KERNEL(createTextMessage);
ZBENCH_KERNEL(createDownloadReq);
ZBENCH_KERNEL(createTradeItem);
ZBENCH_KERNEL(createPaString);
ZBENCH_KERNEL(createVector);  // make_shared of an empty std::vector of shared_ptr
ZBENCH_KERNEL(createList);  // make_shared of an empty std::list of shared_ptr
ZBENCH_KERNEL(handleCopy);
ZBENCH_KERNEL(handleCopyShared);
ZBENCH_KERNEL(vectorPush);
ZBENCH_KERNEL(vectorCopy);
ZBENCH_KERNEL(vectorIterate);
ZBENCH_KERNEL(listPush);
ZBENCH_KERNEL(listCopy);
ZBENCH_KERNEL(listIterate);
}  // namespace std_shared

namespace intrusive {
ZBENCH_KERNEL(createGroupData);
ZBENCH_KERNEL(createTextMessage);
ZBENCH_KERNEL(createDownloadReq);
ZBENCH_KERNEL(createTradeItem);
ZBENCH_KERNEL(createPaString);
ZBENCH_KERNEL(handleCopy);
ZBENCH_KERNEL(vectorPush);
ZBENCH_KERNEL(vectorCopy);
ZBENCH_KERNEL(vectorIterate);
}  // namespace intrusive

namespace com {
ZBENCH_KERNEL(createGroupData);
ZBENCH_KERNEL(createTextMessage);
ZBENCH_KERNEL(handleCopy);
}  // namespace com

namespace plain {
ZBENCH_KERNEL(createGroupData);
ZBENCH_KERNEL(createTextMessage);
ZBENCH_KERNEL(createDownloadReq);
ZBENCH_KERNEL(createTradeItem);
ZBENCH_KERNEL(createPaString);
ZBENCH_KERNEL(copyFilledMessage);
ZBENCH_KERNEL(stringMapCopy);
}  // namespace plain

namespace bytes {
ZBENCH_KERNEL(vectorCopy);  // the bytes of a handle array, nothing counted: the bandwidth floor
}  // namespace bytes

// -- the families, written once ----------------------------------------------
// A maker M has `static Owner make()`, where Owner owns one new object (a
// handle, a smart pointer, a holder), reaches it through operator-> and
// releases it when destroyed. The owners in the loops are not const: g++
// keeps a const local in memory across keep() and reloads and tests it
// before the release: a load and a branch that are no part of the operation.

namespace {

//! creates an object through M and releases it, n times
template <class M>
void create(std::int64_t, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        auto owner = M::make();
        keep(owner.get());
    }
}

//! copies `from` and drops the copy, n times: one count up and down each
template <class Owner>
void copyHandle(const Owner& from, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        Owner copy(from);
        keep(copy.get());
    }
}

// Collections of records. A collection side S is a maker of an owned, empty
// collection, with
//   S::Records      a maker of the element handles
//   S::copyOf(src)  an owned copy of collection src, made the side's own way

constexpr std::size_t kPool = 64;

//! a few distinct records, cycled through when a collection is filled, so
//! that the counts touched are not all one cache line
template <class Records>
const auto& pool() {
    static const auto records = [] {
        std::vector<decltype(Records::make())> v;
        for (std::size_t i = 0; i < kPool; ++i) {
            v.push_back(Records::make());
            v.back()->m_n1 = static_cast<std::int32_t>(i);
        }
        return v;
    }();
    return records;
}

//! one filled source per size, built once: the harness asks for all of them
//! at start-up, on a fresh heap, so that neither side's nodes are scattered
//! by what earlier cases freed
template <class S>
const auto& source(std::int64_t arg) {
    static std::map<std::int64_t, decltype(S::make())> filled;
    auto it = filled.find(arg);
    if (it == filled.end()) {
        it = filled.emplace(arg, S::make()).first;
        const auto& records = pool<typename S::Records>();
        for (std::int64_t i = 0; i < arg; ++i) {
            it->second->push_back(records[static_cast<std::size_t>(i) % kPool]);
        }
    }
    return *it->second;
}

//! a new collection filled with `arg` elements, n times
template <class S>
void push(std::int64_t arg, std::size_t n) {
    const auto& records = pool<typename S::Records>();
    for (std::size_t i = 0; i < n; ++i) {
        auto c = S::make();
        for (std::int64_t k = 0; k < arg; ++k) {
            c->push_back(records[static_cast<std::size_t>(k) % kPool]);
        }
        keep(c.get());
    }
}

//! a copy of the source of `arg` elements, n times
template <class S>
void copy(std::int64_t arg, std::size_t n) {
    const auto& src = source<S>(arg);
    for (std::size_t i = 0; i < n; ++i) {
        auto c = S::copyOf(src);
        keep(c.get());
    }
}

//! a walk over the source of `arg` elements that reads every record, n times
template <class S>
void iterate(std::int64_t arg, std::size_t n) {
    const auto& src = source<S>(arg);
    for (std::size_t i = 0; i < n; ++i) {
        std::int64_t sum = 0;
        for (const auto& m : src) {
            sum += m->m_n1;
        }
        keep(sum);
    }
}

}  // namespace

}  // namespace zbench
