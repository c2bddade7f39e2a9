// The differential fuzzer's shared part: the input reader, the tables of
// named operations, and the model every family's operations update.
//
// The input is read as a program: each step picks a family from kSteps, then
// one of that family's operations from its table, then the operands from a
// few slots. Every operation runs on the library and on a plain model of what
// the library should then hold; after every step checkAll compares the two:
// which object every slot holds, the contents of every live collection and
// map, and the reference count of every live object, which the model derives
// from scratch as the number of slots and container entries that refer to
// it. Any difference aborts, and libFuzzer keeps the input.
//
// Slots:
//   handles     4 CGroupDataPtr, 4 LocalAddContactPtr, 3 CGroupDataListPtr,
//               3 LocalAddContactVectorPtr, 3 BinStringMapPtr, 2 BinMapPropertiesPtr
//   by value    2 of each collection and map class, built directly (never
//               handed to a handle), so copy construction, assignment and
//               destruction run on objects the handles do not own
//
// Records carry their model id in m_ll1. Positions are drawn within the
// bounds the library expects its callers to respect.
#pragma once

#include <zevororeza/zevororeza.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <type_traits>
#include <vector>

namespace zfuzz {

using zevororeza::Ptr;
using zevororeza::WString;

[[noreturn]] void fail(const char* what, const char* file, int line);

#define FUZZ_CHECK(cond)                     \
    do {                                     \
        if (!(cond)) {                       \
            fail(#cond, __FILE__, __LINE__); \
        }                                    \
    } while (0)

// Collections stay small so that each input runs many steps quickly.
constexpr std::size_t kMaxElements = 40;

// -- input --------------------------------------------------------------------

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size, bool trace) : m_data(data), m_size(size), m_trace(trace) {}
    bool more() const { return m_pos < m_size; }
    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    //! a number in [0, bound); bound must be positive
    std::size_t below(std::size_t bound) { return byte() % bound; }
    bool bit() { return (byte() & 1u) != 0; }
    //! true when every step is to be printed by name (ZFUZZ_TRACE set)
    bool tracing() const { return m_trace; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_trace;
};

// -- the operations, by name ---------------------------------------------------
// A family's operations are a table of these; the decoder's bound is the
// table's size. Run with ZFUZZ_LIST_OPS set, the program prints every table
// and exits, and fuzz/make_corpus.py writes the seeds by looking the names up
// in that listing. In trace mode each operation is printed by name as it
// runs, so a crashing input reads as the program it is.

template <class Ctx>
struct Op {
    const char* name;
    void (*run)(Ctx&, Reader&);
};

//! reads the operation's index, then runs it
template <class Ctx, std::size_t N>
void runOp(Ctx& ctx, Reader& in, const Op<Ctx> (&table)[N]) {
    const Op<Ctx>& op = table[in.below(N)];
    if (in.tracing()) {
        std::fprintf(stderr, ": %s\n", op.name);
    }
    op.run(ctx, in);
}

//! prints one line per operation of the table: the table's name, the
//! operation's index (the byte that selects it) and its name, tab-separated
template <class Ctx, std::size_t N>
void printTable(std::FILE* out, const char* tableName, const Op<Ctx> (&table)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        std::fprintf(out, "%s\t%zu\t%s\n", tableName, i, table[i].name);
    }
}

//! a key or value: empty, short, long (past any small-string buffer), non-ASCII
const WString& pickString(Reader& in);

// -- the model -----------------------------------------------------------------

enum class Kind { Group, Contact, List, Vector, Map, Props };

// What one live counted object should hold. Ids: records and objects owned
// by handles count up from 1; objects built by value have fixed negative ids.
// 0 stands for an empty handle.
struct ModelObj {
    Kind kind;
    std::vector<int> elems;  // List, Vector: element record ids
    std::map<WString, WString> strs;  // Map
    std::map<WString, int> props;  // Props: inner map ids
};

template <class T>
struct Bank {
    static constexpr std::size_t N = 4;
    std::array<Ptr<T>, N> h{Ptr<T>(false), Ptr<T>(false), Ptr<T>(false), Ptr<T>(false)};
    std::array<int, N> id{};
    std::size_t used;
    explicit Bank(std::size_t n) : used(n) {}
};

template <class T>
struct ValueBank {
    static constexpr std::size_t N = 2;
    std::array<std::optional<T>, N> v;
    int firstId;  // v[j] has id firstId - j
    explicit ValueBank(int first) : firstId(first) {}
};

struct State {
    Bank<CGroupData> groups{4};
    Bank<LocalAddContact> contacts{4};
    Bank<CGroupDataList> lists{3};
    Bank<LocalAddContactVector> vectors{3};
    Bank<BinStringMap> maps{3};
    Bank<BinMapProperties> props{2};

    ValueBank<CGroupDataList> listValues{-1};
    ValueBank<LocalAddContactVector> vectorValues{-3};
    ValueBank<BinStringMap> mapValues{-5};
    ValueBank<BinMapProperties> propValues{-7};

    std::map<int, ModelObj> objs;  // every live object
    std::map<int, const CZL_ParamImpl*> addr;  // where the library has it
    int nextId = 1;

    //! the handle slots of class T
    template <class T>
    Bank<T>& bank() {
        if constexpr (std::is_same_v<T, CGroupData>) {
            return groups;
        } else if constexpr (std::is_same_v<T, LocalAddContact>) {
            return contacts;
        } else if constexpr (std::is_same_v<T, CGroupDataList>) {
            return lists;
        } else if constexpr (std::is_same_v<T, LocalAddContactVector>) {
            return vectors;
        } else if constexpr (std::is_same_v<T, BinStringMap>) {
            return maps;
        } else {
            static_assert(std::is_same_v<T, BinMapProperties>);
            return props;
        }
    }

    //! the by-value objects of collection or map class T
    template <class T>
    ValueBank<T>& values() {
        if constexpr (std::is_same_v<T, CGroupDataList>) {
            return listValues;
        } else if constexpr (std::is_same_v<T, LocalAddContactVector>) {
            return vectorValues;
        } else if constexpr (std::is_same_v<T, BinStringMap>) {
            return mapValues;
        } else {
            static_assert(std::is_same_v<T, BinMapProperties>);
            return propValues;
        }
    }
};

//! the library's object of id (null for 0)
template <class T>
const T* real(const State& s, int id) {
    return id == 0 ? nullptr : static_cast<const T*>(s.addr.at(id));
}

//! the count the model expects of object id: the slots and entries referring to it
int expectedCount(const State& s, int id);

//! range holds the records of ids in order: its size, both directions, both ends
template <class Elem, class Range>
void checkSequence(const State& s, const Range& range, const std::vector<int>& ids) {
    FUZZ_CHECK(static_cast<std::size_t>(range.size()) == ids.size());
    FUZZ_CHECK(range.empty() == ids.empty());
    FUZZ_CHECK(static_cast<std::size_t>(std::distance(range.begin(), range.end())) == ids.size());
    auto it = range.begin();
    for (int id : ids) {
        FUZZ_CHECK(*it == real<Elem>(s, id));
        ++it;
    }
    auto rit = range.rbegin();
    for (auto id = ids.rbegin(); id != ids.rend(); ++id, ++rit) {
        FUZZ_CHECK(*rit == real<Elem>(s, *id));
    }
    FUZZ_CHECK(rit == range.rend());
    if (!ids.empty()) {
        FUZZ_CHECK(range.front() == real<Elem>(s, ids.front()));
        FUZZ_CHECK(range.back() == real<Elem>(s, ids.back()));
    }
}

//! gives a new object of the library its model entry; returns its id
template <class T>
int adopt(State& s, T* p);

//! drops the objects the model no longer reaches, then compares everything
void checkAll(State& s);

// -- picking a collection: a handle's object or a by-value one -------------------

template <class T>
struct Target {
    T* obj = nullptr;
    int id = 0;
};

template <class T>
Target<T> pickTarget(State& s, Reader& in) {
    Bank<T>& b = s.bank<T>();
    ValueBank<T>& values = s.values<T>();
    const std::size_t i = in.below(b.used + ValueBank<T>::N);
    if (i < b.used) {
        return {static_cast<T*>(b.h[i]), b.id[i]};
    }
    const std::size_t j = i - b.used;
    if (!values.v[j]) {
        return {};
    }
    return {&*values.v[j], values.firstId - static_cast<int>(j)};
}

// Operations every collection and map family has, defined in model.cpp for
// the four classes.

//! a by-value object copy-constructed from another object of its class, or destroyed
template <class T>
void valueOp(State& s, Reader& in);

//! operator= between any two objects of one class, the same one included
template <class T>
void assignOp(State& s, Reader& in);

// -- the families ---------------------------------------------------------------
// Each family's file holds its table of operations, its step, its checks and
// the printing of its tables (printTable).

//! one handle operation on the slots of class T (handle_ops.cpp)
template <class T>
void handleStep(State& s, Reader& in);
void printHandleOps(std::FILE* out);

//! one operation on a CGroupDataList (list_ops.cpp)
void listStep(State& s, Reader& in);
void checkList(const State& s, const CGroupDataList& l, const ModelObj& m);
void printListOps(std::FILE* out);

//! one operation on a LocalAddContactVector (vector_ops.cpp)
void vectorStep(State& s, Reader& in);
void checkVector(const State& s, const LocalAddContactVector& v, const ModelObj& m);
void printVectorOps(std::FILE* out);

//! one operation on a BinStringMap or a BinMapProperties (map_ops.cpp)
void mapStep(State& s, Reader& in);
void propsStep(State& s, Reader& in);
void printMapOps(std::FILE* out);
void checkMap(const BinStringMap& map, const ModelObj& m);
void checkProps(const State& s, const BinMapProperties& p, const ModelObj& m);

}  // namespace zfuzz
