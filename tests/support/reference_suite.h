// The typed suite of records with a counted interface reference (m_sp1):
// each record holds exactly one reference on the object. A copy takes one and
// gives that one back, assigning the object already held counts nothing,
// assigning a null reference releases once, and the last record gives its
// reference back.
//
//   using Records = ::testing::Types<TradeOrder, TradeItem, CGoodInfo>;
//   INSTANTIATE_TYPED_TEST_SUITE_P(Trade, ReferenceFieldTest, Records);
#pragma once

#include <gtest/gtest.h>

#include <zevororeza/zevororeza.h>

#include "support/probe.h"

namespace ztest {

template <class R>
class ReferenceFieldTest : public ::testing::Test {};

TYPED_TEST_SUITE_P(ReferenceFieldTest);

TYPED_TEST_P(ReferenceFieldTest, IsCountedOncePerRecord) {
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

        Probe other;
        {
            zevororeza::Ptr<R> elsewhere;
            elsewhere->m_sp1 = &other;
            *same = *elsewhere;  // the new object's reference first, then the old one goes
            EXPECT_EQ(other.refs, 2);
            EXPECT_EQ(peer.refs, 1);
            *same = *rec;
        }
        EXPECT_EQ(other.refs, 0);

        const zevororeza::Ptr<R> empty;
        const int releasesBeforeNull = peer.releases;
        *same = *empty;
        EXPECT_EQ(same->m_sp1.get(), nullptr);
        EXPECT_EQ(peer.releases, releasesBeforeNull + 1);
        EXPECT_EQ(peer.refs, 1);
    }
    EXPECT_EQ(peer.refs, 0) << "the last record must give its reference back";
}

REGISTER_TYPED_TEST_SUITE_P(ReferenceFieldTest, IsCountedOncePerRecord);

}  // namespace ztest
