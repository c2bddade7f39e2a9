// String container records: the common copy, assignment and failure rules
// over all four records, then what each one adds.
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <zevororeza/core/string_containers.h>

#include "support/all_classes.h"
#include "support/fault_alloc.h"
#include "support/probe.h"

namespace ztest {
namespace {

using zevororeza::WString;

// How the typed cases reach each record's container. add() puts in one entry
// keyed (or consisting of) s; innerCountsAre(r, n) tells whether every inner
// map r refers to has count n (true for the records without inner maps).
template <class R>
struct Contents;

template <>
struct Contents<BinStringList> {
    // Returned as a reference, so the typed cases can clear or fill the container itself and not a
    // copy of it.
    static auto& of(BinStringList& r) { return r.m_list; }
    static void add(BinStringList& r, const WString& s) { r.m_list.push_back(s); }
    static bool innerCountsAre(const BinStringList&, int) { return true; }
};

template <>
struct Contents<BinStringSet> {
    static auto& of(BinStringSet& r) { return r.m_set; }
    static void add(BinStringSet& r, const WString& s) { r.m_set.insert(s); }
    static bool innerCountsAre(const BinStringSet&, int) { return true; }
};

template <>
struct Contents<BinStringMap> {
    static auto& of(BinStringMap& r) { return r.m_map; }
    // The value is built from the key ("beta" gives "beta (value)"), so comparing two maps checks
    // the values too. emplace leaves an existing key alone, so the cases pass distinct strings.
    static void add(BinStringMap& r, const WString& s) { r.m_map.emplace(s, s + ZTEXT(" (value)")); }
    static bool innerCountsAre(const BinStringMap&, int) { return true; }
};

template <>
struct Contents<BinMapProperties> {
    static auto& of(BinMapProperties& r) { return r.m_map; }
    static void add(BinMapProperties& r, const WString& s) {
        // A default handle creates its map with count 1. The emplaced handle makes it 2, and when
        // this local goes the record's entry is the only holder, back at 1. The cases that expect
        // count 1 depend on that.
        BinStringMapPtr inner;
        inner->m_map.emplace(s, s + ZTEXT(" (inner value)"));
        r.m_map.emplace(s, inner);
    }
    // A record with no entries gives true for whatever n, so the callers check the size or the
    // contents separately.
    static bool innerCountsAre(const BinMapProperties& r, int n) {
        for (const auto& entry : r.m_map) {
            if (countOf(entry.second) != n) {
                return false;
            }
        }
        return true;
    }
};

// Long enough that every copy needs a buffer of its own.
WString longText(int i) {
    // The digit comes from adding i to the character '0', so longText(2) ends in "#2". This gives
    // a decimal digit only for i from 0 to 9.
    return ZTEXT("an entry long enough to live outside the string object #") + WString(1, ZTEXT('0') + i);
}

template <class R>
class StringContainerTest : public ::testing::Test {};
TYPED_TEST_SUITE(StringContainerTest, StringContainers);
template <class T>
using StringContainerAllocations = WatchesAllocator<StringContainerTest<T>>;
TYPED_TEST_SUITE(StringContainerAllocations, StringContainers);

TYPED_TEST(StringContainerTest, NewRecordIsEmpty) {
    using C = Contents<TypeParam>;
    zevororeza::Ptr<TypeParam> h;
    EXPECT_EQ(countOf(h), 1);
    EXPECT_TRUE(C::of(*h).empty());
    // Unlike a default handle, CreateInstance hands back a record that nobody has counted yet. The
    // handle made from it below takes the first reference, and dropping that one destroys the
    // record.
    TypeParam* raw = TypeParam::CreateInstance();
    EXPECT_EQ(countOf(raw), 0);
    EXPECT_TRUE(C::of(*raw).empty());
    zevororeza::Ptr<TypeParam> owner(raw);  // releases it
}

TYPED_TEST(StringContainerTest, CopyIsEqualAndHasItsOwnEntries) {
    using C = Contents<TypeParam>;
    zevororeza::Ptr<TypeParam> source;
    // Added out of alphabetical order, so insertion order and key order differ.
    for (const zevororeza::WChar* s : {ZTEXT("gamma"), ZTEXT("alpha"), ZTEXT("beta")}) {
        C::add(*source, s);
    }
    // This copy lives on the stack and no handle is ever made to it, because dropping such a
    // handle would try to delete it.
    TypeParam copy(*source);
    EXPECT_EQ(countOf(&copy), 0) << "the count is never copied";
    EXPECT_TRUE(C::of(copy) == C::of(*source));
    // Copying duplicates the handles and not the inner maps, so an inner map is now held once by
    // the source and once by the copy.
    EXPECT_TRUE(C::innerCountsAre(*source, 2));

    C::add(copy, ZTEXT("delta"));
    EXPECT_EQ(C::of(copy).size(), 4u);
    EXPECT_EQ(C::of(*source).size(), 3u);
    // Clearing the source gives back its handles: the three shared inner maps fall from 2 to 1,
    // and the one under "delta" was at 1 already. Hence the check for 1 over all four entries.
    C::of(*source).clear();
    EXPECT_EQ(C::of(copy).size(), 4u);
    EXPECT_TRUE(C::innerCountsAre(copy, 1));
}

TYPED_TEST(StringContainerTest, AssignmentReplacesTheEntries) {
    using C = Contents<TypeParam>;
    zevororeza::Ptr<TypeParam> target, source;
    // The old keys differ from the new ones, so an entry left behind by the assignment would break
    // the equality below.
    C::add(*target, ZTEXT("x"));
    C::add(*target, ZTEXT("y"));
    for (const zevororeza::WChar* s : {ZTEXT("a"), ZTEXT("b"), ZTEXT("c")}) {
        C::add(*source, s);
    }
    EXPECT_EQ(&(*target = *source), static_cast<TypeParam*>(target));
    EXPECT_TRUE(C::of(*target) == C::of(*source));
    EXPECT_TRUE(C::innerCountsAre(*source, 2));
    EXPECT_EQ(countOf(target), 1) << "the target keeps its own count";

    *target = TypeParam();
    EXPECT_TRUE(C::of(*target).empty());
    // Assigning an empty record made the target drop its handles, which leaves the source as the
    // only holder of its inner maps.
    EXPECT_TRUE(C::innerCountsAre(*source, 1));
}

TYPED_TEST(StringContainerTest, SelfAssignmentChangesNothing) {
    using C = Contents<TypeParam>;
    zevororeza::Ptr<TypeParam> h;
    C::add(*h, longText(1));
    C::add(*h, longText(2));
    // The address of the first element serves as a witness: a container cleared and refilled could
    // have equal contents but would normally hold them in other elements.
    const auto first = &*C::of(*h).begin();
    TypeParam& alias = *h;
    *h = alias;
    EXPECT_EQ(C::of(*h).size(), 2u);
    EXPECT_EQ(&*C::of(*h).begin(), first) << "self-assignment must not rebuild the container";
    EXPECT_TRUE(C::innerCountsAre(*h, 1));
}

TYPED_TEST(StringContainerAllocations, FailedCopyLeavesNothing) {
    using C = Contents<TypeParam>;
    struct State {
        zevororeza::Ptr<TypeParam> source;
    };
    // The sweep takes three callables: one builds the State, one performs the operation under
    // test, one checks what is left. The entries are made in the first, so the operation is the
    // copy alone.
    const int points = sweepAllocationFailures(
        [] {
            State s;
            for (int i = 0; i < 3; ++i) {
                C::add(*s.source, longText(i));
            }
            return s;
        },
        [](State& s) { TypeParam copy(*s.source); },
        [](State& s) {
            EXPECT_EQ(C::of(*s.source).size(), 3u);
            // Holds whether or not the copy was completed: a finished copy dies at the end of its
            // lambda, and a failed one must give back the inner references it had already taken.
            EXPECT_TRUE(C::innerCountsAre(*s.source, 1));
        });
    // Copying three long strings needs at least three buffers, so a smaller number would mean the
    // sweep had missed some of the copy.
    EXPECT_GE(points, 3);
}

// Short target strings and a longer source: reusing the target's entries
// would leave it partly assigned when a later buffer cannot be allocated.
TYPED_TEST(StringContainerAllocations, FailedAssignmentLeavesTheTargetEmpty) {
    using C = Contents<TypeParam>;
    struct State {
        zevororeza::Ptr<TypeParam> target, source;
    };
    const int points = sweepAllocationFailures(
        [] {
            State s;
            C::add(*s.target, ZTEXT("x"));
            C::add(*s.target, ZTEXT("y"));
            for (int i = 0; i < 3; ++i) {
                C::add(*s.source, longText(i));
            }
            return s;
        },
        [](State& s) { *s.target = *s.source; },
        [](State& s) {
            // True only after a failed assignment, since a completed one leaves three entries.
            // Neither the old "x" and "y" nor some of the new entries may remain.
            EXPECT_TRUE(C::of(*s.target).empty());
            EXPECT_EQ(C::of(*s.source).size(), 3u);
            // References to inner maps taken by the target before the failure must have been
            // released, or a count would stay at 2.
            EXPECT_TRUE(C::innerCountsAre(*s.source, 1));
        });
    EXPECT_GE(points, 3);
}

// -- per record -----------------------------------------------------------------

TEST(BinStringList, KeepsDuplicatesAndEmptyStringsInOrder) {
    BinStringListPtr list;
    // "b" occurs three times and the empty string twice, not all side by side, so dropping,
    // merging or sorting entries would change the sequence.
    const std::vector<WString> given{ZTEXT("b"), ZTEXT(""), ZTEXT("a"), ZTEXT("b"), ZTEXT(""), ZTEXT("b")};
    list->m_list.assign(given.begin(), given.end());
    BinStringList copy(*list);
    EXPECT_EQ(std::vector<WString>(copy.m_list.begin(), copy.m_list.end()), given);
    BinStringListPtr assigned;
    // An entry that is not in the source, to show that assignment replaces and does not append.
    assigned->m_list.push_back(ZTEXT("old"));
    *assigned = copy;
    EXPECT_EQ(std::vector<WString>(assigned->m_list.begin(), assigned->m_list.end()), given);
}

TEST(BinStringSet, EmptySourceLeavesTheTargetEmpty) {
    BinStringSetPtr target;
    target->m_set = {ZTEXT("one"), ZTEXT("two"), longText(3)};
    *target = BinStringSet();
    EXPECT_TRUE(target->m_set.empty());
}

TEST(BinStringMap, CopyHasTheSameEntriesInOrderAndIsIndependent) {
    BinStringMapPtr source;
    // Inserted as "b" then "a", while the expected entries below start with "a": the map orders by
    // key.
    source->m_map[ZTEXT("b")] = ZTEXT("2");
    source->m_map[ZTEXT("a")] = ZTEXT("1");
    BinStringMap copy(*source);
    using Entries = std::vector<std::pair<WString, WString>>;
    EXPECT_EQ(Entries(copy.m_map.begin(), copy.m_map.end()),
              (Entries{{ZTEXT("a"), ZTEXT("1")}, {ZTEXT("b"), ZTEXT("2")}}));
    copy.m_map[ZTEXT("a")] = ZTEXT("9");
    EXPECT_EQ(source->m_map[ZTEXT("a")], ZTEXT("1"));
    EXPECT_EQ(copy.m_map[ZTEXT("a")], ZTEXT("9"));
}

TEST(BinMapProperties, CopySharesTheInnerMaps) {
    BinMapPropertiesPtr source;
    BinStringMapPtr inner;
    inner->m_map[ZTEXT("colour")] = ZTEXT("blue");
    source->m_map[ZTEXT("style")] = inner;
    // A handle built with false refers to no map. Copying must carry the null entry over without
    // trying to count it.
    source->m_map[ZTEXT("none")] = BinStringMapPtr(false);
    // One reference from the local handle and one from the "style" entry.
    ASSERT_EQ(countOf(inner), 2);
    {
        BinMapProperties copy(*source);
        EXPECT_EQ(countOf(inner), 3);
        EXPECT_EQ(copy.m_map.at(ZTEXT("style")), static_cast<BinStringMap*>(inner));
        EXPECT_EQ(copy.m_map.at(ZTEXT("none")), nullptr);

        // Inner maps are shared; the outer maps are not.
        copy.m_map.at(ZTEXT("style"))->m_map[ZTEXT("size")] = ZTEXT("9");
        EXPECT_EQ(source->m_map.at(ZTEXT("style"))->m_map.at(ZTEXT("size")), ZTEXT("9"));
        // The new entry gets an inner map of its own and goes into the copy's outer map only.
        copy.m_map[ZTEXT("extra")] = BinStringMapPtr();
        EXPECT_EQ(source->m_map.count(ZTEXT("extra")), 0u);
        source->m_map.erase(ZTEXT("none"));
        EXPECT_EQ(copy.m_map.count(ZTEXT("none")), 1u);

        // Assignment shares in the same way, releasing what the target held.
        BinMapPropertiesPtr target;
        // Starts at 1 and rises to 2 once the target's entry holds it, so the 1 expected after the
        // assignment proves that the old entry was released.
        BinStringMapPtr replaced;
        target->m_map[ZTEXT("style")] = replaced;
        *target = copy;
        EXPECT_EQ(countOf(replaced), 1);
        // Held by the local handle and by the "style" entries of source, copy and target.
        EXPECT_EQ(countOf(inner), 4);
        // The entries are "style", "none" and "extra"; the null one counts as well.
        EXPECT_EQ(target->m_map.size(), 3u);
    }
    // The copy and the target went out of scope with their entries, so 4 falls back to 2.
    EXPECT_EQ(countOf(inner), 2);
}

using BinMapPropertiesAllocations = WatchesAllocator<>;
TEST_F(BinMapPropertiesAllocations, LastRecordReleasesTheInnerMapsNobodyElseHolds) {
    BinStringMapPtr kept;
    kept->m_map[ZTEXT("k")] = longText(1);
    // Taken after kept has been filled, so its memory is part of the baseline and only what the
    // block allocates must be gone at the end.
    const long before = liveAllocations();
    {
        BinMapPropertiesPtr props;
        props->m_map[ZTEXT("kept")] = kept;
        BinStringMapPtr gone;
        gone->m_map[longText(2)] = longText(3);
        props->m_map[ZTEXT("gone")] = gone;
        // Another handle to the same record, not a copy of it. The inner maps gain no reference,
        // so kept stays at 2, and the record lives until both handles are gone.
        BinMapPropertiesPtr second = props;
        EXPECT_EQ(countOf(kept), 2);
    }
    EXPECT_EQ(liveAllocations(), before) << "the record and the inner map only it held should be freed";
    EXPECT_EQ(countOf(kept), 1);
    EXPECT_EQ(kept->m_map.at(ZTEXT("k")), longText(1));
}

// A test map that owns a BinMapProperties, so a handle to it can be assigned
// from a value of that record's map.
class MapWithProperties : public BinStringMap {
public:
    static MapWithProperties* CreateInstance() { return new MapWithProperties; }
    // Dereferences the pointer without a test, so destroyed must be set before the last reference
    // goes and must point to a counter that outlives the object.
    ~MapWithProperties() override { ++*destroyed; }
    BinMapPropertiesPtr m_props;
    int* destroyed = nullptr;
};

TEST_F(BinMapPropertiesAllocations, HandleAssignedFromAValueOfTheRecordItReleases) {
    const long before = liveAllocations();
    {
        int destroyed = 0;
        MapWithProperties* const owner = MapWithProperties::CreateInstance();
        owner->destroyed = &destroyed;
        // The owner starts uncounted, so h now holds its only reference.
        BinStringMapPtr h(static_cast<BinStringMap*>(owner));
        owner->m_props->m_map[ZTEXT("inner")] = BinStringMapPtr();
        // A plain pointer that adds no count. The temporary handle that created the map is gone,
        // so the entry is the sole holder and the count is 1.
        BinStringMap* const inner = owner->m_props->m_map.at(ZTEXT("inner"));
        inner->m_map[ZTEXT("colour")] = ZTEXT("blue");
        ASSERT_EQ(countOf(inner), 1);

        // h holds the owner's last reference; releasing it destroys the
        // properties record and with it the source handle.
        EXPECT_EQ(h = owner->m_props->m_map.at(ZTEXT("inner")), inner);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(static_cast<BinStringMap*>(h), inner);
        // The entry's reference went with the properties record, so only the one h took remains.
        EXPECT_EQ(countOf(h), 1);
        EXPECT_EQ(h->m_map.at(ZTEXT("colour")), ZTEXT("blue"));
    }
    EXPECT_EQ(liveAllocations(), before);
}

// -- key order ------------------------------------------------------------------

static_assert(std::is_same<decltype(BinStringSet::m_set)::key_compare, zevororeza::KeyOrder>::value &&
                  std::is_same<decltype(BinStringMap::m_map)::key_compare, zevororeza::KeyOrder>::value &&
                  std::is_same<decltype(BinMapProperties::m_map)::key_compare, zevororeza::KeyOrder>::value,
              "every keyed container orders by KeyOrder, so all modules fill and search them alike");
static_assert(std::is_empty<zevororeza::KeyOrder>::value, "the key order is a stateless predicate");

// Ordinal by 16-bit code unit: capitals before small letters, accented
// letters after z, and a surrogate pair (0xD83D ...) before U+FFFD although
// its code point is higher.
TEST(KeyOrder, IsOrdinalByCodeUnit) {
    // By first code unit the list runs 0x42, 0x5A, 0x61, 0x61, 0x7A, 0xE9, 0xD83D, 0xFFFD after
    // the empty string. "a" comes before "ab" because a prefix sorts first.
    const std::vector<WString> ordered{ZTEXT(""),  ZTEXT("B"),      ZTEXT("Z"),          ZTEXT("a"),     ZTEXT("ab"),
                                       ZTEXT("z"), ZTEXT("\u00e9"), ZTEXT("\U0001F600"), ZTEXT("\uFFFD")};
    BinStringSetPtr set;
    BinStringMapPtr map;
    BinMapPropertiesPtr props;
    // Filled from last to first, so the expected order can only come from the comparison and not
    // from insertion.
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        set->m_set.insert(*it);
        map->m_map.emplace(*it, *it);
        // Only the keys matter here, so the entries hold null handles.
        props->m_map.emplace(*it, BinStringMapPtr(false));
    }
    std::vector<WString> fromMap, fromProps;
    for (const auto& entry : map->m_map) {
        fromMap.push_back(entry.first);
    }
    for (const auto& entry : props->m_map) {
        fromProps.push_back(entry.first);
    }
    EXPECT_EQ(std::vector<WString>(set->m_set.begin(), set->m_set.end()), ordered);
    EXPECT_EQ(fromMap, ordered);
    EXPECT_EQ(fromProps, ordered);
}

}  // namespace
}  // namespace ztest
