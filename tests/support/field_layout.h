// Whether a field table tiles its class: every data member listed once, in
// layout order, and nothing between two of them, before the first or after
// the last but the padding that their types' alignment needs. A table that
// leaves a member out, lists one twice or out of order is found by the
// offsets of its member pointers on a live object; the first byte a member
// may take after the counted base is found from the compiler, as the ABIs
// differ there (the Itanium ABI puts it in the base's tail padding).
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include <zevororeza/zevororeza.h>

namespace ztest {

// The first byte a derived class's member may take after the counted base.
inline std::size_t afterCountedBase() {
    struct Next : CZL_ParamImpl {
        char byte = 0;
    };
    const Next probe;
    return static_cast<std::size_t>(reinterpret_cast<const char*>(&probe.byte) -
                                    reinterpret_cast<const char*>(static_cast<const CZL_ParamImpl*>(&probe)));
}

inline std::size_t alignUp(std::size_t n, std::size_t alignment) { return (n + alignment - 1) / alignment * alignment; }

// Empty when the fields (a tuple of entries with .member and .name) tile
// object, a record of class R; otherwise what is wrong, naming the record
// and the field.
template <class R, class Fields>
std::string tilingFault(const std::string& record, const R& object, const Fields& fields) {
    struct Field {
        std::size_t offset, size, alignment;
        std::string name;
    };
    std::vector<Field> listed;
    const auto add = [&](const auto& f) {
        using M = std::remove_cv_t<std::remove_reference_t<decltype(object.*(f.member))>>;
        listed.push_back({static_cast<std::size_t>(reinterpret_cast<const char*>(&(object.*(f.member))) -
                                                   reinterpret_cast<const char*>(&object)),
                          sizeof(M), alignof(M), f.name});
    };
    std::apply([&](const auto&... f) { (add(f), ...); }, fields);
    // Twice and out of order first: either also leaves a gap.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (listed[j].offset == listed[i].offset) {
                return record + ": " + listed[i].name + " is listed twice (as " + listed[j].name + " and " +
                       listed[i].name + ")";
            }
        }
        if (i > 0 && listed[i].offset < listed[i - 1].offset) {
            return record + ": " + listed[i].name + " is out of layout order (listed after " + listed[i - 1].name + ")";
        }
    }
    std::size_t end = afterCountedBase();
    std::string previous;
    for (const Field& f : listed) {
        if (f.offset != alignUp(end, f.alignment)) {
            return record + ": the table leaves out a member " +
                   (previous.empty() ? "before " + f.name : "between " + previous + " and " + f.name) + " (bytes " +
                   std::to_string(end) + " to " + std::to_string(f.offset) + ")";
        }
        end = f.offset + f.size;
        previous = f.name;
    }
    if (alignUp(end, alignof(R)) != sizeof(R)) {
        return record + ": the table leaves out a member " +
               (previous.empty() ? std::string("of the record") : "after " + previous) + " (bytes " +
               std::to_string(end) + " to " + std::to_string(sizeof(R)) + ")";
    }
    return "";
}

// The byte past the last field of a table (a tuple as above) on object.
template <class R, class Fields>
std::size_t endOfFields(const R& object, const Fields& fields) {
    std::size_t end = afterCountedBase();
    const auto last = [&](const auto& f) {
        using M = std::remove_cv_t<std::remove_reference_t<decltype(object.*(f.member))>>;
        end = static_cast<std::size_t>(reinterpret_cast<const char*>(&(object.*(f.member))) -
                                       reinterpret_cast<const char*>(&object)) +
              sizeof(M);
    };
    std::apply([&](const auto&... f) { (last(f), ...); }, fields);
    return end;
}

// A member that lies wholly in what would be the tail padding leaves the
// offsets as they are. Under the Itanium ABI a class's constructor never
// writes its tail padding, which a derived class's members may occupy: a
// byte there that construction sets, whatever the memory held before, is a
// member's. The name of the first such byte's offset, or -1 for none.
template <class R>
long tailWrittenByConstructor(std::size_t end) {
#if defined(_MSC_VER)
    static_cast<void>(end);
    return -1;  // the Microsoft ABI never reuses tail padding: nothing to tell it by
#else
    struct Built final : R {};
    static_assert(sizeof(Built) == sizeof(R), "nothing added to the record");
    alignas(Built) unsigned char zeros[sizeof(Built)];
    alignas(Built) unsigned char ones[sizeof(Built)];
    unsigned char seenZeros[sizeof(Built)];
    unsigned char seenOnes[sizeof(Built)];
    std::memset(zeros, 0x00, sizeof zeros);
    std::memset(ones, 0xFF, sizeof ones);
    Built* a = ::new (static_cast<void*>(zeros)) Built;
    Built* b = ::new (static_cast<void*>(ones)) Built;
    std::memcpy(seenZeros, zeros, sizeof zeros);
    std::memcpy(seenOnes, ones, sizeof ones);
    a->~Built();
    b->~Built();
    for (std::size_t i = end; i < sizeof(R); ++i) {
        if (seenZeros[i] == seenOnes[i]) {
            return static_cast<long>(i);
        }
    }
    return -1;
#endif
}

}  // namespace ztest
