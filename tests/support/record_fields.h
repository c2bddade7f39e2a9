// Field tables for records, and the helpers that fill, compare and walk a
// record through its table. The record suite (record_suite.h) checks every
// record against its table.
//
// A record joins by specialising RecordInfo<R> with its fields in layout
// order, each with its member's name for the failure messages; its family's
// type list (support/all_classes.h) takes it from the library's class list:
//
//   template <> struct RecordInfo<CGroupData> {
//       static constexpr bool kPublicDefault = false;
//       static auto fields() {
//           using R = CGroupData;
//           return std::make_tuple(field32(&R::m_n1, "m_n1", 0), ...,
//                                  text(&R::m_str1, "m_str1"), ...);
//       }
//   };
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include <gtest/gtest.h>

#include <zevororeza/zevororeza.h>

#include "support/probe.h"

namespace ztest {

using zevororeza::WString;

template <class R>
struct RecordInfo;  // specialised for every record under test

// -- field kinds ----------------------------------------------------------------
// Each kind knows its default, how to give it a distinct non-default value
// from a seed, and how to compare it.

template <class R, class V>
struct ScalarField {
    static constexpr int kCopyAllocations = 0;
    V R::*member;
    const char* name;
    V def;
    void expectDefault(const R& r) const { EXPECT_EQ(r.*member, def) << "field " << name; }
    void fill(R& r, int seed) const {
        // Uses every byte of the field's width, so a narrowed copy shows.
        const std::uint64_t v = 0x0102030405060708ull * static_cast<std::uint64_t>(seed + 3) + 0x1111111111ull;
        r.*member = static_cast<V>(v);
    }
    bool same(const R& a, const R& b) const { return a.*member == b.*member; }
};

template <class R>
struct TextField {
    static constexpr int kCopyAllocations = 1;  // once filled
    WString R::*member;
    const char* name;
    void expectDefault(const R& r) const { EXPECT_TRUE((r.*member).empty()) << "field " << name; }
    void fill(R& r, int seed) const {
        // Longer than any small-string buffer: a copy needs an allocation.
        r.*member = ZTEXT("text of field ") + WString(static_cast<std::size_t>(seed % 7 + 1), ZTEXT('a') + seed % 26) +
                    ZTEXT(" long enough for the heap");
    }
    bool same(const R& a, const R& b) const { return a.*member == b.*member; }
};

inline Probe* sharedProbes() {
    static Probe p[8];
    return p;
}

// A counted interface reference, filled with one of a few probes that outlive
// every record of the test run.
template <class R>
struct RefField {
    static constexpr int kCopyAllocations = 0;
    zevororeza::InterfaceRef R::*member;
    const char* name;
    static Probe* probes() { return sharedProbes(); }
    void expectDefault(const R& r) const { EXPECT_EQ(static_cast<IUnknown*>(r.*member), nullptr) << "field " << name; }
    void fill(R& r, int seed) const { r.*member = &probes()[seed % 8]; }
    bool same(const R& a, const R& b) const {
        return static_cast<IUnknown*>(a.*member) == static_cast<IUnknown*>(b.*member);
    }
};

// An embedded container, filled by a function of the test's choosing.
template <class R, class C, class Fill>
struct ContainerField {
    static constexpr int kCopyAllocations = 1;  // at least, once filled
    C R::*member;
    const char* name;
    Fill filler;
    void expectDefault(const R& r) const { EXPECT_TRUE((r.*member).empty()) << "field " << name; }
    void fill(R& r, int seed) const { filler(r.*member, seed); }
    bool same(const R& a, const R& b) const { return a.*member == b.*member; }
};

// Scalar fields state their width, which the record's member must have.
template <std::size_t Bits, class R, class V, class D>
ScalarField<R, V> scalarOf(V R::*m, const char* name, D def) {
    static_assert(std::is_integral<V>::value && sizeof(V) * 8 == Bits,
                  "the member does not have the width its table gives");
    return {m, name, static_cast<V>(def)};
}
template <class R, class V, class D>
ScalarField<R, V> field64(V R::*m, const char* name, D def) {
    return scalarOf<64>(m, name, def);
}
template <class R, class V, class D>
ScalarField<R, V> field32(V R::*m, const char* name, D def) {
    return scalarOf<32>(m, name, def);
}
template <class R, class V, class D>
ScalarField<R, V> field16(V R::*m, const char* name, D def) {
    return scalarOf<16>(m, name, def);
}
template <class R, class V, class D>
ScalarField<R, V> field8(V R::*m, const char* name, D def) {
    return scalarOf<8>(m, name, def);
}

template <class R>
TextField<R> text(WString R::*m, const char* name) {
    return {m, name};
}
template <class R>
RefField<R> ref(zevororeza::InterfaceRef R::*m, const char* name) {
    return {m, name};
}
template <class R, class C, class Fill>
ContainerField<R, C, Fill> container(C R::*m, const char* name, Fill f) {
    return {m, name, f};
}

template <class F, class R>
const char* addressOf(const F& f, const R& r) {
    return reinterpret_cast<const char*>(&(r.*(f.member)));
}
template <class F, class R>
std::size_t sizeOf(const F& f, const R& r) {
    return sizeof(r.*(f.member));
}

//! references held on the probes that RefField fills in
inline int probeRefTotal() {
    int n = 0;
    for (int i = 0; i < 8; ++i) {
        n += sharedProbes()[i].refs;
    }
    return n;
}

// Calls fn(field, index) for every field of R, in layout order.
template <class R, class Fn>
void forEachField(Fn&& fn) {
    auto fields = RecordInfo<R>::fields();
    std::apply(
        [&](const auto&... f) {
            int i = 0;
            (fn(f, i++), ...);
        },
        fields);
}

template <class R, class = void>
struct HasFieldTable : std::false_type {};
template <class R>
struct HasFieldTable<R, std::void_t<decltype(RecordInfo<R>::fields())>> : std::true_type {};

template <class R>
constexpr bool hasFieldTable() {
    static_assert(HasFieldTable<R>::value, "this record has no RecordInfo field table");
    return true;
}

//! true, or a compile error naming the first record of the list without a field table
template <class List>
struct FieldTablesFor;
template <class... R>
struct FieldTablesFor<::testing::Types<R...>> {
    static constexpr bool value = (hasFieldTable<R>() && ...);
};

template <class R>
constexpr int fieldCount() {
    return static_cast<int>(std::tuple_size<decltype(RecordInfo<R>::fields())>::value);
}

//! the fewest allocations a copy of a filled record needs
template <class R>
int copyAllocations() {
    int n = 0;
    forEachField<R>([&](const auto& f, int) { n += std::decay_t<decltype(f)>::kCopyAllocations; });
    return n;
}

//! gives every field of r a distinct, non-default value
template <class R>
void fillAll(R& r, int seed) {
    forEachField<R>([&](const auto& f, int i) { f.fill(r, seed * 31 + i); });
}

//! gives field index of r the value seed makes, leaving the others
template <class R>
void fillField(R& r, int index, int seed) {
    forEachField<R>([&](const auto& f, int i) {
        if (i == index) {
            f.fill(r, seed);
        }
    });
}

//! how many fields of a and b are equal
template <class R>
int sameFields(const R& a, const R& b) {
    int n = 0;
    forEachField<R>([&](const auto& f, int) { n += f.same(a, b) ? 1 : 0; });
    return n;
}

//! a new record from CreateInstance, held by its handle
template <class R>
zevororeza::Ptr<R> makeFilled(int seed) {
    zevororeza::Ptr<R> p;
    fillAll(*p, seed);
    return p;
}

//! a new record from CreateInstance with r's fields
template <class R>
zevororeza::Ptr<R> snapshotOf(const R& r) {
    zevororeza::Ptr<R> p;
    *p = r;
    return p;
}

}  // namespace ztest
