// The typed suite that every record runs against its field table (see
// record_fields.h): defaults, layout order, copy, assignment, self-assignment,
// independence of copies, counting, and allocation failure. Include it,
// specialise RecordInfo for the records of one family, then instantiate both
// halves, the cases that watch the allocator being the second:
//
//   using ContactRecords = ::testing::Types<CGroupData, CContactData>;
//   INSTANTIATE_TYPED_TEST_SUITE_P(Contacts, RecordTest, ContactRecords);
//   INSTANTIATE_TYPED_TEST_SUITE_P(Contacts, RecordAllocations, ContactRecords);
#pragma once

#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "support/fault_alloc.h"
#include "support/field_layout.h"
#include "support/record_fields.h"

namespace ztest {

//! twins, records of the same fields, stay apart: neither pointer converts to
//! the other, and neither handle is made from the other's pointer
template <class A, class B>
struct TwinsStayApart
    : std::integral_constant<bool, !std::is_convertible<A*, B*>::value && !std::is_convertible<B*, A*>::value &&
                                       !std::is_constructible<zevororeza::Ptr<A>, B*>::value &&
                                       !std::is_constructible<zevororeza::Ptr<B>, A*>::value> {};

// Holds no state: each case builds its own records from TypeParam, so the cases can run in any
// order.
template <class R>
class RecordTest : public ::testing::Test {};
TYPED_TEST_SUITE_P(RecordTest);

// The alias gives googletest a template with the record as its single parameter, and a suite name
// of its own, so these cases are registered and instantiated apart from RecordTest.
template <class R>
using RecordAllocations = WatchesAllocator<RecordTest<R>>;
TYPED_TEST_SUITE_P(RecordAllocations);

TYPED_TEST_P(RecordTest, CreateInstanceGivesTableDefaultsAndCountZero) {
    using R = TypeParam;
    R* r = R::CreateInstance();
    ASSERT_NE(r, nullptr);
    // A record from CreateInstance belongs to nobody yet. The checks up to Release are EXPECTs, so
    // a failure still reaches the AddRef/Release pair that takes the count 0 -> 1 -> 0 and gives
    // the record up; r must not be used after it.
    EXPECT_EQ(countOf(r), 0);
    forEachField<R>([&](const auto& f, int) { f.expectDefault(*r); });
    EXPECT_EQ(r->AddRef(), 1u);
    EXPECT_EQ(r->Release(), 0u);
}

TYPED_TEST_P(RecordAllocations, HandleCreatesDefaultRecordWithCountOne) {
    using R = TypeParam;
    // Compared as a difference, since other allocations may be live already. The inner block ends
    // both handles before the second reading.
    const long before = liveAllocations();
    {
        zevororeza::Ptr<R> h;
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(countOf(h), 1);
        forEachField<R>([&](const auto& f, int) { f.expectDefault(*h); });
        // Copying a handle shares the record instead of copying its fields, hence count 2 on the
        // one object.
        zevororeza::Ptr<R> second = h;
        EXPECT_EQ(countOf(h), 2);
    }
    EXPECT_EQ(liveAllocations(), before) << "the record was not destroyed with its last handle";
}

// The test's table holds every member of the record once, in layout order:
// only alignment padding lies between, before or after its fields.
TYPED_TEST_P(RecordTest, FieldTableTilesTheRecord) {
    using R = TypeParam;
    zevororeza::Ptr<R> h;
    const R& r = *h;
    EXPECT_EQ(reinterpret_cast<const char*>(static_cast<const CZL_ParamImpl*>(&r)), reinterpret_cast<const char*>(&r))
        << "CZL_ParamImpl must be the first base";
    const std::string name = zevororeza::className(typeid(R));
    EXPECT_EQ(tilingFault(name, r, RecordInfo<R>::fields()), "");
    EXPECT_EQ(tailWrittenByConstructor<R>(endOfFields(r, RecordInfo<R>::fields())), -1)
        << name << ": a member the table leaves out lies after its last field";
}

TYPED_TEST_P(RecordTest, AccessMatchesTheTable) {
    using R = TypeParam;
    // The trait judges access from outside the class, so a protected or private default
    // constructor reads as false here.
    EXPECT_EQ(std::is_default_constructible<R>::value, RecordInfo<R>::kPublicDefault);
    EXPECT_TRUE(std::is_copy_constructible<R>::value);
    // The extra parentheses keep the commas of the template arguments from splitting the macro's
    // arguments. The assignment stands inside decltype, so it is never run.
    EXPECT_TRUE((std::is_same<decltype(std::declval<R&>() = std::declval<const R&>()), R&>::value));
    EXPECT_TRUE(std::has_virtual_destructor<R>::value);
    EXPECT_TRUE((std::is_base_of<CZL_ParamImpl, R>::value));
    // The exact type matters: a CreateInstance merely inherited from a parent record would return
    // the parent's pointer.
    EXPECT_TRUE((std::is_same<decltype(R::CreateInstance()), R*>::value));
}

TYPED_TEST_P(RecordTest, CopyTakesEveryFieldButNotTheCount) {
    using R = TypeParam;
    const int refsBefore = probeRefTotal();
    {
        zevororeza::Ptr<R> src = makeFilled<R>(1);
        src->AddRef();
        src->AddRef();  // count 3
        // This copy lives on the stack with count 0, so it must never be given to a handle, whose
        // last release would try to destroy it.
        R copy(*src);
        EXPECT_EQ(countOf(&copy), 0);
        EXPECT_EQ(countOf(src), 3);
        // sameFields counts the equal fields: the full field count means all agree, and the 0
        // expected after the refill means not one does. That second check needs fill seeds that
        // differ in every field.
        EXPECT_EQ(sameFields(copy, *src), fieldCount<R>()) << zevororeza::compareFields(copy, *src);

        fillAll(*src, 2);  // the copy keeps what it was given
        EXPECT_EQ(sameFields(copy, *src), 0);
        // Gives back the two manual references, so that the handle's own is the last one and the
        // record goes at the end of the block.
        src->Release();
        src->Release();
    }
    EXPECT_EQ(probeRefTotal(), refsBefore);
}

TYPED_TEST_P(RecordTest, AssignmentTakesEveryFieldAndLeavesBothCounts) {
    using R = TypeParam;
    const int refsBefore = probeRefTotal();
    {
        zevororeza::Ptr<R> src = makeFilled<R>(3);
        zevororeza::Ptr<R> dst = makeFilled<R>(4);
        // The two counts are made unequal, 1 + 4 = 5 against 1, so an assignment that also copied
        // the count would show up in dst.
        for (int i = 0; i < 4; ++i) {
            src->AddRef();  // count 5
        }
        R& result = (*dst = *src);
        EXPECT_EQ(&result, static_cast<R*>(dst));
        EXPECT_EQ(countOf(dst), 1);
        EXPECT_EQ(countOf(src), 5);
        EXPECT_EQ(sameFields(*dst, *src), fieldCount<R>()) << zevororeza::compareFields(*dst, *src);

        fillAll(*src, 5);
        EXPECT_EQ(sameFields(*dst, *src), 0);
        for (int i = 0; i < 4; ++i) {
            src->Release();
        }
    }
    EXPECT_EQ(probeRefTotal(), refsBefore);
}

TYPED_TEST_P(RecordTest, SelfAssignmentChangesNothing) {
    using R = TypeParam;
    zevororeza::Ptr<R> r = makeFilled<R>(6);
    const R before(*r);
    // Read after the copy above is made, because that copy may hold references of its own.
    const int refs = probeRefTotal();
    R& self = *r;
    self = *r;
    EXPECT_EQ(sameFields(*r, before), fieldCount<R>()) << zevororeza::compareFields(*r, before);
    EXPECT_EQ(probeRefTotal(), refs);
    EXPECT_EQ(countOf(r), 1);
}

// The library's own field table (zevororeza::RecordFields) and this suite's
// name the same members, in the same order.
TYPED_TEST_P(RecordTest, LibraryFieldTableMatchesTheTestTable) {
    using R = TypeParam;
    std::vector<std::string> ours, library;
    std::vector<const void*> ourMembers, libraryMembers;
    zevororeza::Ptr<R> h;
    // Member pointers compared through the address they give in one record.
    forEachField<R>([&](const auto& f, int) {
        ours.emplace_back(f.name);
        ourMembers.push_back(addressOf(f, *h));
    });
    zevororeza::forEachField<R>([&](const auto& f) {
        library.emplace_back(f.name);
        libraryMembers.push_back(&((*h).*(f.member)));
    });
    EXPECT_EQ(library, ours);
    EXPECT_EQ(libraryMembers, ourMembers) << "a name points at another member";
    EXPECT_EQ(static_cast<int>(zevororeza::fieldCount<R>()), fieldCount<R>());
    // The members' types too: the library's entry for a field names the type the suite's does.
    std::vector<bool> sameType;
    auto libraryFields = zevororeza::RecordFields<R>::fields();
    auto ourFields = RecordInfo<R>::fields();
    // The fold below expands both packs in step, which does not compile for tables of different
    // length. Such a mismatch skips the block instead, leaves sameType empty and fails the
    // comparison at the end.
    if constexpr (std::tuple_size<decltype(libraryFields)>::value == std::tuple_size<decltype(ourFields)>::value) {
        std::apply(
            [&](const auto&... lib) {
                // The outer apply unpacks the library's entries and the inner one the suite's, so
                // entry i of one meets entry i of the other and pushes one bool. decay_t drops the
                // reference that the member access yields.
                std::apply(
                    [&](const auto&... our) {
                        (sameType.push_back(std::is_same<std::decay_t<decltype((*h).*(lib.member))>,
                                                         std::decay_t<decltype((*h).*(our.member))>>::value),
                         ...);
                    },
                    ourFields);
            },
            libraryFields);
    }
    EXPECT_EQ(sameType, std::vector<bool>(static_cast<std::size_t>(fieldCount<R>()), true));
}

template <class R>
std::string textOf(const R& r) {
    std::ostringstream os;
    os << r;
    return os.str();
}

TYPED_TEST_P(RecordTest, PrintsItsClassAndEveryFieldByNameInOrder) {
    using R = TypeParam;
    zevororeza::Ptr<R> r = makeFilled<R>(10);
    const R copy(*r);  // made first: the handles it shares print their counts
    const std::string text = textOf(*r);
    const std::string name = zevororeza::className(typeid(R));
    ASSERT_EQ(text.compare(0, name.size() + 1, name + "{"), 0) << text;
    EXPECT_EQ(text.back(), '}') << text;
    // The search starts at the opening brace, where the first label \"{name=\" must be found. Each
    // hit moves it past its label, so a later field printed earlier is not found; a miss leaves it
    // where it was, and the remaining fields are still checked.
    std::size_t at = name.size();
    forEachField<R>([&](const auto& f, int i) {
        const std::string label = std::string(i == 0 ? "{" : ", ") + f.name + "=";
        const std::size_t found = text.find(label, at);
        EXPECT_NE(found, std::string::npos) << "field " << f.name << " missing or out of order in " << text;
        if (found != std::string::npos) {
            at = found + label.size();
        }
    });
    // A copy prints alike; a change in any one field shows.
    EXPECT_EQ(textOf(copy), text);
    for (int i = 0; i < fieldCount<R>(); ++i) {
        // A fresh snapshot each round keeps the difference to field i alone. Seeds from 100 up
        // stay clear of the 10 that filled the record.
        zevororeza::Ptr<R> changed = snapshotOf(*r);
        fillField(*changed, i, 100 + i);
        EXPECT_NE(textOf(*changed), textOf(*r)) << "a change in field #" << i << " does not show";
    }
}

TYPED_TEST_P(RecordTest, CompareFieldsNamesExactlyTheFieldsThatDiffer) {
    using R = TypeParam;
    zevororeza::Ptr<R> a = makeFilled<R>(11);
    const R copy(*a);
    EXPECT_TRUE(zevororeza::compareFields(*a, copy).empty()) << zevororeza::compareFields(*a, copy);

    std::vector<std::string> names;
    // Collected in table order, so names[i] belongs to the field that fillField changes for index
    // i.
    forEachField<R>([&](const auto& f, int) { names.emplace_back(f.name); });
    for (int i = 0; i < fieldCount<R>(); ++i) {
        zevororeza::Ptr<R> changed = snapshotOf(*a);
        fillField(*changed, i, 100 + i);
        const zevororeza::FieldDifferences d = zevororeza::compareFields(*a, *changed);
        EXPECT_EQ(d.names(), std::vector<std::string>{names[static_cast<std::size_t>(i)]});
        // Stops the case here if the size is wrong, since the next line indexes the first entry.
        ASSERT_EQ(d.fields.size(), 1u);
        EXPECT_NE(d.fields[0].left, d.fields[0].right);
    }
    zevororeza::Ptr<R> other = makeFilled<R>(12);
    EXPECT_EQ(zevororeza::compareFields(*a, *other).names(), names);
}

TYPED_TEST_P(RecordAllocations, CreationFailureLeavesNothing) {
    using R = TypeParam;
    sweepAllocationFailures([] {
        // The result is used without a null check: a failed creation has to leave by an exception,
        // before AddRef, and clean up after itself.
        R* r = R::CreateInstance();
        r->AddRef();
        r->Release();
    });
    sweepAllocationFailures([] { zevororeza::Ptr<R> h; });
}

TYPED_TEST_P(RecordAllocations, CopyFailureLeavesNothingAndTheSourceIntact) {
    using R = TypeParam;
    struct State {
        zevororeza::Ptr<R> src, snapshot;
        int refs;
    };
    const int refs = probeRefTotal();
    const int points = sweepAllocationFailures(
        [] {
            State s{makeFilled<R>(7), zevororeza::Ptr<R>(false), 0};
            s.snapshot = snapshotOf(*s.src);
            // Taken last, because the snapshot may hold references as well as the source.
            s.refs = probeRefTotal();
            return s;
        },
        [](State& s) { R copy(*s.src); },
        [](State& s) {
            EXPECT_EQ(sameFields(*s.src, *s.snapshot), fieldCount<R>())
                << zevororeza::compareFields(*s.src, *s.snapshot);
            EXPECT_EQ(probeRefTotal(), s.refs) << "a failed copy kept references";
        });
    // Guards against an empty pass: if copying needs 2 allocations, a sweep that reports fewer
    // points has not tried them all.
    EXPECT_GE(points, copyAllocations<R>());
    EXPECT_EQ(probeRefTotal(), refs);
}

TYPED_TEST_P(RecordAllocations, AssignmentFailureKeepsAssignedFieldsAndOldOnes) {
    using R = TypeParam;
    struct State {
        zevororeza::Ptr<R> src, dst, oldDst;
    };
    sweepAllocationFailures(
        [] {
            State s{makeFilled<R>(8), makeFilled<R>(9), zevororeza::Ptr<R>(false)};
            // A separate record, not a second handle to dst, which would change along with it.
            s.oldDst = snapshotOf(*s.dst);
            return s;
        },
        [](State& s) { *s.dst = *s.src; },
        [](State& s) {
            // A prefix of fields holds the new values, the rest the old ones;
            // the field that failed may hold either.
            std::vector<int> state;  // 1: new, 0: old, 2: both or neither
            std::vector<const char*> names;
            forEachField<R>([&](const auto& f, int) {
                const bool isNew = f.same(*s.dst, *s.src), isOld = f.same(*s.dst, *s.oldDst);
                // Equal to both or to neither gives 2, which ends the prefix of new values just as
                // 0 does.
                state.push_back(isNew == isOld ? 2 : (isNew ? 1 : 0));
                names.push_back(f.name);
            });
            std::size_t i = 0;
            // Example: for 1,1,2,0 the loop stops at index 2, that field is skipped as the failing
            // one, and index 3 must be 0. For 1,0,1 it stops at 1 and index 2 is reported. If all
            // are 1, nothing is left to check.
            while (i < state.size() && state[i] == 1) {
                ++i;
            }
            if (i < state.size()) {
                ++i;  // the failing field
            }
            for (; i < state.size(); ++i) {
                EXPECT_EQ(state[i], 0) << "field " << names[i] << " changed after the failing one";
            }
        });
}

REGISTER_TYPED_TEST_SUITE_P(RecordTest, CreateInstanceGivesTableDefaultsAndCountZero, FieldTableTilesTheRecord,
                            AccessMatchesTheTable, CopyTakesEveryFieldButNotTheCount,
                            AssignmentTakesEveryFieldAndLeavesBothCounts, SelfAssignmentChangesNothing,
                            LibraryFieldTableMatchesTheTestTable, PrintsItsClassAndEveryFieldByNameInOrder,
                            CompareFieldsNamesExactlyTheFieldsThatDiffer);
REGISTER_TYPED_TEST_SUITE_P(RecordAllocations, HandleCreatesDefaultRecordWithCountOne, CreationFailureLeavesNothing,
                            CopyFailureLeavesNothingAndTheSourceIntact, AssignmentFailureKeepsAssignedFieldsAndOldOnes);

}  // namespace ztest
