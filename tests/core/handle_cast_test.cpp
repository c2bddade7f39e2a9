// zevororeza::handle_cast: a handle from an IUnknown pointer only when the
// object is of the handle's class, across every counted class, twins, null
// and objects from outside the library.
#include <gtest/gtest.h>

#include <zevororeza/zevororeza.h>

#include "support/all_classes.h"
#include "support/probe.h"

namespace ztest {
namespace {

template <class T>
class HandleCastTest : public ::testing::Test {};
TYPED_TEST_SUITE(HandleCastTest, AllCounted);

TYPED_TEST(HandleCastTest, RightClassGivesAHandleWithOneMoreReference) {
    using T = TypeParam;
    zevororeza::Ptr<T> original;
    IUnknown* const unknown = original;
    const zevororeza::Ptr<T> cast = zevororeza::handle_cast<zevororeza::Ptr<T>>(unknown);
    EXPECT_EQ(static_cast<T*>(cast), static_cast<T*>(original));
    EXPECT_EQ(countOf(original), 2);
}

TYPED_TEST(HandleCastTest, NullAndObjectsOfOtherClassesGiveAnEmptyHandle) {
    using T = TypeParam;
    EXPECT_EQ(zevororeza::handle_cast<zevororeza::Ptr<T>>(nullptr), nullptr);

    Probe probe;
    EXPECT_EQ(zevororeza::handle_cast<zevororeza::Ptr<T>>(&probe), nullptr);
    EXPECT_EQ(probe.addRefs, 0);

    // A record that is not a T (CGroupData, or CContactData for CGroupData itself).
    using Other = std::conditional_t<std::is_same<T, CGroupData>::value, CContactData, CGroupData>;
    zevororeza::Ptr<Other> other;
    EXPECT_EQ(zevororeza::handle_cast<zevororeza::Ptr<T>>(static_cast<IUnknown*>(other)), nullptr);
    EXPECT_EQ(countOf(other), 1);
}

// Twins share their fields but not their class.
TEST(HandleCast, TwinsStayApart) {
    CRecentUserPtr recent;
    EXPECT_EQ(zevororeza::handle_cast<LocalAddContactPtr>(static_cast<IUnknown*>(recent)), nullptr);
    TradeOrderPtr order;
    EXPECT_EQ(zevororeza::handle_cast<TradeItemPtr>(static_cast<IUnknown*>(order)), nullptr);
    EXPECT_NE(zevororeza::handle_cast<TradeOrderPtr>(static_cast<IUnknown*>(order)), nullptr);
    CGroupDataListPtr groups;
    EXPECT_EQ(zevororeza::handle_cast<CFullUidListPtr>(static_cast<IUnknown*>(groups)), nullptr);
}

// The interface reference fields hold any IUnknown: the cast recovers the record.
TEST(HandleCast, RecoversTheRecordOfAnInterfaceReference) {
    CGoodInfoPtr good;
    CContactDataPtr contact;
    good->m_sp1 = static_cast<IUnknown*>(contact);
    const CContactDataPtr back = zevororeza::handle_cast<CContactDataPtr>(good->m_sp1);
    EXPECT_EQ(back, contact);
    EXPECT_EQ(countOf(contact), 3);  // contact, the field and back
}

}  // namespace
}  // namespace ztest
