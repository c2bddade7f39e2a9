/*
 * Checks the system message records against their field tables and then looks closely at the one
 * that embeds two vectors. The fill helpers give the shared suites vector contents that depend on
 * a seed, and the TribeNotifyVectors fixture builds its own contents to test copying and
 * assignment in both directions. Two further tests cover an all-ones default and construction in
 * dirty storage.
 */
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "support/all_classes.h"
#include "support/record_suite.h"

namespace ztest {
namespace {

// The number is appended digit by digit because std::to_string yields narrow characters. Digits
// and a minus sign are plain ASCII, so widening each one with a cast keeps its meaning.
WString withNumber(const zevororeza::WChar* prefix, int n) {
    WString s(prefix);
    for (char c : std::to_string(n)) {
        s += static_cast<zevororeza::WChar>(c);
    }
    return s;
}

// Two to four strings carrying the seed, each too long for a small-string
// buffer, so copying the vector allocates for every element.
void fillTexts(std::vector<WString>& v, int seed) {
    v.clear();
    const int n = seed % 3 + 2;
    for (int k = 0; k < n; ++k) {
        v.push_back(withNumber(ZTEXT("tribe notice "), seed) + withNumber(ZTEXT(", line "), k) +
                    ZTEXT(", long enough for the heap"));
    }
}

// One to four numbers carrying the seed.
void fillNumbers(std::vector<std::int32_t>& v, int seed) {
    // A negative seed could make the size negative before the cast and so enormous after it. Seed
    // 5 gives two elements, 39595 and 39596.
    v.assign(static_cast<std::size_t>(seed % 4 + 1), 0);
    for (std::size_t k = 0; k < v.size(); ++k) {
        // The step of 7919 per seed is far larger than the at most four values of k, so vectors
        // filled from different seeds have no number in common.
        v[k] = seed * 7919 + static_cast<std::int32_t>(k);
    }
}

}  // namespace

template <>
struct RecordInfo<CSystemMessage> {
    static constexpr bool kPublicDefault = false;
    static auto fields() {
        using R = CSystemMessage;
        // Four of the five scalars are expected to start nonzero: m_by1 at 2, m_n1 at 2000, m_n3
        // at 130 and m_n4 at 250. Only m_n2 starts at 0.
        return std::make_tuple(field8(&R::m_by1, "m_by1", 2), text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"),
                               text(&R::m_str3, "m_str3"), field32(&R::m_n1, "m_n1", 2000),
                               field32(&R::m_n2, "m_n2", 0), text(&R::m_str4, "m_str4"), field32(&R::m_n3, "m_n3", 130),
                               field32(&R::m_n4, "m_n4", 250), text(&R::m_str5, "m_str5"));
    }
};

// m_n1 has no default of its own; the library zeroes it.
template <>
struct RecordInfo<CSystemMessageEx> {
    static constexpr bool kPublicDefault = false;
    static auto fields() {
        using R = CSystemMessageEx;
        // The 20000 belongs to m_n4 here but to m_n3 in CLocalSystemMessage, so the entries cannot
        // be copied between the two tables by name.
        return std::make_tuple(field32(&R::m_n1, "m_n1", 0), text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"),
                               text(&R::m_str3, "m_str3"), text(&R::m_str4, "m_str4"), text(&R::m_str5, "m_str5"),
                               text(&R::m_str6, "m_str6"), text(&R::m_str7, "m_str7"), text(&R::m_str8, "m_str8"),
                               text(&R::m_str9, "m_str9"), text(&R::m_str10, "m_str10"), field32(&R::m_n2, "m_n2", 0),
                               field32(&R::m_n3, "m_n3", 0), field32(&R::m_n4, "m_n4", 20000));
    }
};

template <>
struct RecordInfo<CLocalSystemMessage> {
    static constexpr bool kPublicDefault = false;
    static auto fields() {
        using R = CLocalSystemMessage;
        return std::make_tuple(text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"), text(&R::m_str3, "m_str3"),
                               field32(&R::m_n1, "m_n1", 0), field32(&R::m_n2, "m_n2", 0),
                               field32(&R::m_n3, "m_n3", 20000));
    }
};

template <>
struct RecordInfo<CTribeNotifyMessage> {
    static constexpr bool kPublicDefault = false;
    static auto fields() {
        using R = CTribeNotifyMessage;
        // A container entry takes a fill function in place of a default, since a vector has no
        // single scalar value to set. The two functions must match the element types, WString for
        // m_vec1 and std::int32_t for m_vec2.
        return std::make_tuple(field32(&R::m_n1, "m_n1", 0), text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"),
                               text(&R::m_str3, "m_str3"), text(&R::m_str4, "m_str4"), text(&R::m_str5, "m_str5"),
                               container(&R::m_vec1, "m_vec1", fillTexts), container(&R::m_vec2, "m_vec2", fillNumbers),
                               field32(&R::m_n2, "m_n2", 0), field32(&R::m_n3, "m_n3", 0),
                               field32(&R::m_n4, "m_n4", 10000), text(&R::m_str6, "m_str6"),
                               text(&R::m_str7, "m_str7"));
    }
};

template <>
struct RecordInfo<CSubscriptionMessage> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = CSubscriptionMessage;
        return std::make_tuple(text(&R::m_str1, "m_str1"), field64(&R::m_ll1, "m_ll1", 0), text(&R::m_str2, "m_str2"),
                               text(&R::m_str3, "m_str3"), field32(&R::m_n1, "m_n1", 0), text(&R::m_str4, "m_str4"),
                               text(&R::m_str5, "m_str5"));
    }
};

template <>
struct RecordInfo<CMsgBoxInfo> {
    static constexpr bool kPublicDefault = false;
    static auto fields() {
        using R = CMsgBoxInfo;
        return std::make_tuple(field32(&R::m_n1, "m_n1", -1), text(&R::m_str1, "m_str1"), text(&R::m_str2, "m_str2"),
                               field32(&R::m_n2, "m_n2", 0), field32(&R::m_n3, "m_n3", 0));
    }
};

static_assert(FieldTablesFor<SystemMessageRecords>::value, "every record of the family has a field table");
INSTANTIATE_TYPED_TEST_SUITE_P(SystemMessages, RecordTest, SystemMessageRecords);
INSTANTIATE_TYPED_TEST_SUITE_P(SystemMessages, RecordAllocations, SystemMessageRecords);

TEST(MsgBoxInfo, DefaultFirstNumberHasEveryBitSet) {
    CMsgBoxInfoPtr box;
    // The cast turns -1 into 2^32 - 1 and makes both sides unsigned, so the comparison is on the
    // bit pattern.
    EXPECT_EQ(static_cast<std::uint32_t>(box->m_n1), 0xFFFFFFFFu);
}

// Built in storage full of nonzero bytes, so a default that the constructor
// forgets to write cannot pass as memory that happened to be zero.
TEST(SubscriptionMessage, PublicDefaultConstructorGivesTheDefaults) {
    // An unsigned char array has an alignment of only 1 by itself, so alignas is needed before a
    // record may be built in it.
    alignas(CSubscriptionMessage) unsigned char storage[sizeof(CSubscriptionMessage)];
    std::memset(storage, 0xA5, sizeof storage);
    // There are no parentheses after the type on purpose: value-initialization could zero the
    // storage first and hide a field that was never written.
    auto* m = new (storage) CSubscriptionMessage;
    EXPECT_EQ(countOf(m), 0);
    forEachField<CSubscriptionMessage>([&](const auto& f, int) { f.expectDefault(*m); });
    // The storage is a local array, so delete must not be used. The explicit destructor call
    // releases what the members own.
    m->~CSubscriptionMessage();
}

// -- the two embedded vectors of CTribeNotifyMessage --------------------------

class TribeNotifyVectors : public ::testing::Test {
protected:
    // Clearing first lets a test refill the same record many times. Seed 3 gives texts numbered
    // from 30 and numbers from 300, while seed 2 starts at 20 and 200, so a leftover element is
    // recognisable.
    static void give(CTribeNotifyMessage& m, int texts, int numbers, int seed) {
        m.m_vec1.clear();
        m.m_vec2.clear();
        for (int k = 0; k < texts; ++k) {
            m.m_vec1.push_back(withNumber(ZTEXT("member "), seed * 10 + k) + ZTEXT(" joined the tribe just now"));
        }
        for (int k = 0; k < numbers; ++k) {
            m.m_vec2.push_back(seed * 100 + k);
        }
    }

    // Each test gets a new fixture and so two new records, which the default-constructed handles
    // already refer to.
    CTribeNotifyMessagePtr src, dst;
};

TEST_F(TribeNotifyVectors, CopyIsEqualAndSharesNoElement) {
    give(*src, 3, 2, 1);
    CTribeNotifyMessage copy(*src);
    // The sizes are asserted, not just expected, because the indexing below would run past the end
    // of a shorter vector.
    ASSERT_EQ(copy.m_vec1.size(), 3u);
    ASSERT_EQ(copy.m_vec2.size(), 2u);
    EXPECT_EQ(copy.m_vec1, src->m_vec1);
    EXPECT_EQ(copy.m_vec2, src->m_vec2);

    // These snapshots are taken before any edit, so they still show the original contents if a
    // change to one record leaks into the other.
    const std::vector<WString> texts = src->m_vec1;
    const std::vector<std::int32_t> numbers = src->m_vec2;
    copy.m_vec1[1] += ZTEXT(" (edited)");
    copy.m_vec2[0] = -7;
    EXPECT_EQ(src->m_vec1, texts);
    EXPECT_EQ(src->m_vec2, numbers);

    // Now the source changes and the copy must hold still. The indexes differ from those edited in
    // the copy above, so the snapshots remain valid for comparison.
    src->m_vec1[2].clear();
    src->m_vec2[1] = 42;
    EXPECT_EQ(copy.m_vec1[2], texts[2]);
    EXPECT_EQ(copy.m_vec2[1], numbers[1]);
}

TEST_F(TribeNotifyVectors, AssignmentLeavesTheTargetExactlyAsLongAsTheSource) {
    struct Case {
        int dstTexts, dstNumbers, srcTexts, srcNumbers;
    };
    const Case cases[] = {
        {3, 2, 0, 0},  // empty source empties the target
        {1, 1, 4, 3},  // longer source grows the target
        {4, 3, 2, 1},  // shorter source drops the target's surplus
        {0, 0, 3, 0},  // one vector filled, the other left empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.dstTexts << "/" << c.dstNumbers << " <- " << c.srcTexts << "/" << c.srcNumbers);
        // Both records are reused across the cases, so each starts by setting its own lengths and
        // contents.
        give(*dst, c.dstTexts, c.dstNumbers, 2);
        give(*src, c.srcTexts, c.srcNumbers, 3);
        *dst = *src;
        EXPECT_EQ(dst->m_vec1.size(), static_cast<std::size_t>(c.srcTexts));
        EXPECT_EQ(dst->m_vec2.size(), static_cast<std::size_t>(c.srcNumbers));
        // Equal sizes alone would miss stale contents. In the second case the target's "member 20"
        // text must become "member 30", with three more texts after it.
        EXPECT_EQ(dst->m_vec1, src->m_vec1);
        EXPECT_EQ(dst->m_vec2, src->m_vec2);
    }
}

}  // namespace ztest
