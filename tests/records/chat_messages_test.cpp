/*
 * Runs the shared record suites over the chat records and adds checks of start values and of
 * CopyDataToObj. Each RecordInfo specialisation lists a record's fields with their names and start
 * values, and the comparisons below go through that list field by field. CopyDataInfo says which
 * fields CopyDataToObj must leave alone, and both the plain copy test and the allocation failure
 * sweep take their expectations from it. Its primary template is only declared, so a record added
 * to RecordsWithCopyDataToObj does not compile until it has a specialisation.
 */
#include "support/all_classes.h"
#include "support/record_suite.h"

namespace ztest {

template <>
struct RecordInfo<CIMTextMessage> {
    static constexpr bool kPublicDefault = false;
    static auto fields() {
        using R = CIMTextMessage;
        // The order matters: the failure sweep at the end counts strings in this order and expects
        // those before the failing one to be written already, so it must match the order in which
        // CopyDataToObj assigns.
        return std::make_tuple(text(&R::m_str1, "m_str1"), field16(&R::m_w1, "m_w1", 0), text(&R::m_str2, "m_str2"),
                               field64(&R::m_ll1, "m_ll1", 0), text(&R::m_str3, "m_str3"), text(&R::m_str4, "m_str4"),
                               text(&R::m_str5, "m_str5"), field64(&R::m_ll2, "m_ll2", 0), text(&R::m_str6, "m_str6"),
                               text(&R::m_str7, "m_str7"), field8(&R::m_by1, "m_by1", 0), field8(&R::m_by2, "m_by2", 0),
                               field32(&R::m_n1, "m_n1", 0), text(&R::m_str8, "m_str8"), text(&R::m_str9, "m_str9"),
                               field32(&R::m_n2, "m_n2", 0), field32(&R::m_n3, "m_n3", 0),
                               field8(&R::m_by3, "m_by3", 0), field8(&R::m_by4, "m_by4", 1),
                               field8(&R::m_by5, "m_by5", 1), field8(&R::m_by6, "m_by6", 1),
                               field8(&R::m_by7, "m_by7", 0), field32(&R::m_n4, "m_n4", 0));
    }
};

template <>
struct RecordInfo<CMsgSynTimeSpan> {
    static constexpr bool kPublicDefault = false;
    static auto fields() {
        using R = CMsgSynTimeSpan;
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), field32(&R::m_n1, "m_n1", 0),
                               field32(&R::m_n2, "m_n2", 0), field32(&R::m_n3, "m_n3", 0),
                               field32(&R::m_n4, "m_n4", 0));
    }
};

// Stops the build with a readable message when a record joins ChatRecords without a table.
static_assert(FieldTablesFor<ChatRecords>::value, "every record of the family has a field table");
INSTANTIATE_TYPED_TEST_SUITE_P(ChatMessages, RecordTest, ChatRecords);
INSTANTIATE_TYPED_TEST_SUITE_P(ChatMessages, RecordAllocations, ChatRecords);

TEST(IMTextMessage, ExactlyTheMiddleThreeOfTheClosingRunStartAtOne) {
    // The const applies to the handle, not to the record, so m_by5 can still be written below.
    const CIMTextMessagePtr m;
    EXPECT_EQ(m->m_by1, 0);
    EXPECT_EQ(m->m_by2, 0);
    EXPECT_EQ(m->m_by3, 0);
    EXPECT_EQ(m->m_by4, 1);
    EXPECT_EQ(m->m_by5, 1);
    EXPECT_EQ(m->m_by6, 1);
    EXPECT_EQ(m->m_by7, 0);
    m->m_by5 = 7;  // each is a field of its own, not a byte of a wider value
    EXPECT_EQ(m->m_by4, 1);
    EXPECT_EQ(m->m_by6, 1);
}

TEST(IMTextMessage, CopyDataToObjLeavesTheTargetsStr9) {
    const CIMTextMessagePtr src, dst;
    src->m_str1 = ZTEXT("hello");
    src->m_str9 = ZTEXT("the source's own");
    dst->m_str9 = ZTEXT("the target's own");
    src->CopyDataToObj(dst);
    EXPECT_EQ(dst->m_str1, ZTEXT("hello"));
    EXPECT_EQ(dst->m_str9, ZTEXT("the target's own"));
    *dst = *src;  // assignment, unlike CopyDataToObj, takes m_str9 too
    EXPECT_EQ(dst->m_str9, ZTEXT("the source's own"));
}

// -- CopyDataToObj on both records ----------------------------------------------

// Which fields CopyDataToObj leaves with the target's own value.
template <class R>
struct CopyDataInfo;

template <>
struct CopyDataInfo<CIMTextMessage> {
    static bool kept(const CIMTextMessage& r, const char* field) {
        // Fields are told apart by address, so field must have been taken from this same r; an
        // address inside another record would never match.
        return field == reinterpret_cast<const char*>(&r.m_str9);
    }
};

template <>
struct CopyDataInfo<CMsgSynTimeSpan> {
    static bool kept(const CMsgSynTimeSpan&, const char*) { return false; }
};

template <class R, class F>
bool keptByCopyData(const F& f, const R& r) {
    return CopyDataInfo<R>::kept(r, addressOf(f, r));
}

//! every field of target holds source's value, except the kept ones, which hold old's
template <class R>
void expectCopiedFrom(const R& target, const R& source, const R& old) {
    // old must be a snapshot taken before the copy, or a kept field that was overwritten would be
    // compared with itself.
    forEachField<R>([&](const auto& f, int) {
        if (keptByCopyData(f, target)) {
            EXPECT_TRUE(f.same(target, old)) << "field " << f.name << " must keep the target's value";
        } else {
            EXPECT_TRUE(f.same(target, source)) << "field " << f.name << " was not copied";
        }
    });
}

template <class R>
class CopyDataToObjTest : public ::testing::Test {};
TYPED_TEST_SUITE(CopyDataToObjTest, RecordsWithCopyDataToObj);
// The tests that count or fail allocations use this wrapped fixture; the others stay on the plain
// one.
template <class T>
using CopyDataToObjAllocations = WatchesAllocator<CopyDataToObjTest<T>>;
TYPED_TEST_SUITE(CopyDataToObjAllocations, RecordsWithCopyDataToObj);

TYPED_TEST(CopyDataToObjAllocations, NullTargetChangesNothing) {
    using R = TypeParam;
    const zevororeza::Ptr<R> src = makeFilled<R>(1);
    const zevororeza::Ptr<R> before = snapshotOf(*src);
    // Taken once both records exist, so a string or record leaked or freed by the call shifts the
    // number.
    const long allocations = liveAllocations();
    src->CopyDataToObj(nullptr);
    EXPECT_EQ(sameFields(*src, *before), fieldCount<R>()) << zevororeza::compareFields(*src, *before);
    EXPECT_EQ(countOf(src), 1);
    EXPECT_EQ(liveAllocations(), allocations);
}

TYPED_TEST(CopyDataToObjTest, CopiesIntoTheTargetAndLeavesBothCounts) {
    using R = TypeParam;
    // Different seeds make the two records differ, so a field that was not copied shows up.
    const zevororeza::Ptr<R> src = makeFilled<R>(1);
    const zevororeza::Ptr<R> dst = makeFilled<R>(2);
    const zevororeza::Ptr<R> dstAgain = dst;  // the target is held twice: count 2
    // A reference taken by hand, which the Release at the end gives back. With both counts at 2, a
    // copy that carried the count over or reset it to 1 would be caught on the target.
    src->AddRef();  // the source: count 2
    const zevororeza::Ptr<R> srcBefore = snapshotOf(*src), dstBefore = snapshotOf(*dst);

    src->CopyDataToObj(dst);
    expectCopiedFrom(*dst, *src, *dstBefore);
    EXPECT_EQ(sameFields(*src, *srcBefore), fieldCount<R>())
        << "the source must not change: " << zevororeza::compareFields(*src, *srcBefore);
    EXPECT_EQ(countOf(dst), 2);
    EXPECT_EQ(countOf(src), 2);

    // Refilling the source must leave no field equal to the target's. A shared text buffer would
    // show the new text in both.
    fillAll(*src, 3);  // the copied text belongs to the target
    EXPECT_EQ(sameFields(*dst, *src), 0);
    src->Release();
}

TYPED_TEST(CopyDataToObjTest, SelfTargetChangesNothing) {
    using R = TypeParam;
    const zevororeza::Ptr<R> r = makeFilled<R>(4);
    const zevororeza::Ptr<R> before = snapshotOf(*r);
    r->CopyDataToObj(r);
    EXPECT_EQ(sameFields(*r, *before), fieldCount<R>()) << zevororeza::compareFields(*r, *before);
    EXPECT_EQ(countOf(r), 1);
}

// The target starts with empty strings (besides the kept ones), so every copied
// string needs exactly one allocation, and failing the k-th of them shows
// exactly which fields must already hold the new values.
TYPED_TEST(CopyDataToObjAllocations, FailureKeepsTheFieldsWrittenSoFarAndLeaksNothing) {
    using R = TypeParam;
    struct State {
        zevororeza::Ptr<R> src, dst, old;
        int failing;  // the copied string whose allocation fails, from 1
    };
    // Grows by one with each setup, so it numbers the allocation that fails in that run. This
    // relies on the sweep calling the setup once per failure point.
    int attempt = 0;
    const int points = sweepAllocationFailures(
        [&] {
            State s{makeFilled<R>(5), zevororeza::Ptr<R>(), zevororeza::Ptr<R>(false), ++attempt};
            // Kept fields get a value of their own; if they were left empty, the check that they
            // survive would prove little.
            forEachField<R>([&](const auto& f, int i) {
                if (keptByCopyData(f, *s.dst)) {
                    f.fill(*s.dst, 100 + i);
                }
            });
            s.old = snapshotOf(*s.dst);
            return s;
        },
        [](State& s) { s.src->CopyDataToObj(s.dst); },
        [](State& s) {
            int allocating = 0;
            forEachField<R>([&](const auto& f, int) {
                if (keptByCopyData(f, *s.dst)) {
                    EXPECT_TRUE(f.same(*s.dst, *s.old)) << "field " << f.name << " must keep the target's value";
                    return;
                }
                // Added before the comparison, so the failing string itself counts as not written.
                // With failing at 2, m_str1 brings the sum to 1 and it and m_w1 must be new;
                // m_str2 brings it to 2, and from there on all copied fields must be old, numbers
                // included.
                allocating += std::decay_t<decltype(f)>::kCopyAllocations;
                if (allocating < s.failing) {
                    EXPECT_TRUE(f.same(*s.dst, *s.src)) << "field " << f.name << " comes before the failure";
                } else {
                    EXPECT_TRUE(f.same(*s.dst, *s.old)) << "field " << f.name << " comes at or after the failure";
                }
            });
            EXPECT_EQ(countOf(s.dst), 1);
            EXPECT_EQ(countOf(s.src), 1);
        });

    int copiedStrings = 0;
    // A default record is enough here, as it only supplies addresses for keptByCopyData.
    const zevororeza::Ptr<R> r;
    forEachField<R>([&](const auto& f, int) {
        if (!keptByCopyData(f, *r)) {
            copiedStrings += std::decay_t<decltype(f)>::kCopyAllocations;
        }
    });
    // With one allocation per string this is 8 for CIMTextMessage, nine strings less m_str9, and 2
    // for CMsgSynTimeSpan. A higher count would mean CopyDataToObj allocates something besides the
    // copied strings.
    EXPECT_EQ(points, copiedStrings);
}

}  // namespace ztest
