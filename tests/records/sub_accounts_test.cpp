#include "support/record_suite.h"

namespace ztest {

template <>
struct RecordInfo<IMSubUser> {
    static constexpr bool kPublicDefault = true;
    static auto fields() { return std::make_tuple(ref(&IMSubUser::m_sp1)); }
};

template <>
struct RecordInfo<IMSubGroup> {
    static constexpr bool kPublicDefault = true;
    static auto fields() { return std::make_tuple(ref(&IMSubGroup::m_sp1)); }
};

// The five integers have no default of their own; the library zeroes them.
template <>
struct RecordInfo<IMRecentTraderUser> {
    static constexpr bool kPublicDefault = true;
    static auto fields() {
        using R = IMRecentTraderUser;
        return std::make_tuple(text(&R::m_str1), field32(&R::m_n1, 0), field32(&R::m_n2, 0), field32(&R::m_n3, 0),
                               field32(&R::m_n4, 0), field32(&R::m_n5, 0));
    }
};

using SubAccountRecords = ::testing::Types<IMSubUser, IMSubGroup, IMRecentTraderUser>;
INSTANTIATE_TYPED_TEST_SUITE_P(SubAccounts, RecordTest, SubAccountRecords);

// m_sp1 holds exactly one reference per record: a copy takes one and gives
// that one back, assignment of the object already held counts nothing, and
// assignment of a null reference releases once.
template <class R>
class SubAccountReference : public ::testing::Test {};
using SubAccountTwins = ::testing::Types<IMSubUser, IMSubGroup>;
TYPED_TEST_SUITE(SubAccountReference, SubAccountTwins);

TYPED_TEST(SubAccountReference, IsCountedOncePerRecord) {
    using R = TypeParam;
    Probe peer;  // outlives every record below
    {
        zevororeza::Ptr<R> rec;
        rec->m_sp1 = &peer;
        ASSERT_EQ(peer.refs, 1);
        {
            const R copy(*rec);
            EXPECT_EQ(copy.m_sp1.get(), &peer);
            EXPECT_EQ(peer.refs, 2);
        }
        EXPECT_EQ(peer.refs, 1);
        EXPECT_EQ(peer.addRefs, 2);
        EXPECT_EQ(peer.releases, 1) << "destroying the copy must give back exactly its own reference";

        zevororeza::Ptr<R> same;
        same->m_sp1 = &peer;
        const int addRefs = peer.addRefs, releases = peer.releases;
        *same = *rec;
        *rec = *rec;
        EXPECT_EQ(peer.addRefs, addRefs) << "the object held already must not be counted again";
        EXPECT_EQ(peer.releases, releases);

        const zevororeza::Ptr<R> empty;
        *same = *empty;
        EXPECT_EQ(same->m_sp1.get(), nullptr);
        EXPECT_EQ(peer.releases, releases + 1);
        EXPECT_EQ(peer.refs, 1);
    }
    EXPECT_EQ(peer.refs, 0) << "the last record must give its reference back";
}

// Twins share a field list but never convert into one another.
static_assert(!std::is_convertible<IMSubUser*, IMSubGroup*>::value &&
                  !std::is_convertible<IMSubGroup*, IMSubUser*>::value,
              "IMSubUser and IMSubGroup are distinct classes");
static_assert(!std::is_constructible<IMSubUserPtr, IMSubGroup*>::value &&
                  !std::is_constructible<IMSubGroupPtr, IMSubUser*>::value,
              "a handle refuses the pointer of its twin");

}  // namespace ztest
