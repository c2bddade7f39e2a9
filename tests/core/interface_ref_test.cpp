// The counted interface reference: copy takes a reference, assignment replaces
// by the handle rule, destruction gives the reference back.
#include <type_traits>
#include <utility>

#include <gtest/gtest.h>

#include <zevororeza/core/interface_ref.h>

#include "support/probe.h"

namespace ztest {
namespace {

using zevororeza::InterfaceRef;

static_assert(!std::is_polymorphic<InterfaceRef>::value, "no virtual operations");
static_assert(!std::is_convertible<IUnknown*, InterfaceRef>::value, "taking a reference is explicit");

TEST(InterfaceRef, NullByDefaultAndReleasesNothing) {
    InterfaceRef r;
    EXPECT_EQ(static_cast<IUnknown*>(r), nullptr);
    InterfaceRef copy(r);
    EXPECT_EQ(copy.get(), nullptr);
}

TEST(InterfaceRef, CopyAndDestructionBalance) {
    Probe p;
    {
        InterfaceRef a(&p);
        EXPECT_EQ(p.refs, 1);
        {
            InterfaceRef b(a);
            EXPECT_EQ(b.get(), &p);
            EXPECT_EQ(p.refs, 2);
        }
        EXPECT_EQ(p.refs, 1);
    }
    EXPECT_EQ(p.refs, 0);
    EXPECT_EQ(p.addRefs, p.releases);
}

TEST(InterfaceRef, AssignmentFollowsTheHandleRule) {
    Probe p, q;
    InterfaceRef a(&p), b(&p), c(&q);
    a = b;  // the same object: no count is touched
    EXPECT_EQ(p.addRefs, 2);
    EXPECT_EQ(p.releases, 0);
    a = c;  // new reference first, then the old one goes
    EXPECT_EQ(p.refs, 1);
    EXPECT_EQ(q.refs, 2);
    InterfaceRef& self = a;
    a = self;
    EXPECT_EQ(q.refs, 2);
    a = InterfaceRef();  // null releases once
    EXPECT_EQ(q.refs, 1);
    EXPECT_EQ(a.get(), nullptr);
    a = &p;  // a plain pointer: the field takes a reference of its own
    EXPECT_EQ(p.refs, 2);
    a = nullptr;
    EXPECT_EQ(p.refs, 1);
}

TEST(InterfaceRef, AttachAndDetachDoNotCount) {
    Probe p;
    p.AddRef();  // the caller's reference
    InterfaceRef r;
    r.Attach(&p);
    r.Attach(&p);
    EXPECT_EQ(p.refs, 1);
    IUnknown* out = r.Detach();
    EXPECT_EQ(out, &p);
    EXPECT_EQ(r.get(), nullptr);
    EXPECT_EQ(p.refs, 1);
    out->Release();
}

// A counted object behind the reference lives as long as the reference does.
TEST(InterfaceRef, KeepsACountedObjectAlive) {
    CZL_ParamImpl* object = new CZL_ParamImpl;  // any IUnknown; the base itself is public
    InterfaceRef r(object);
    EXPECT_EQ(countOf(object), 1);
    InterfaceRef copy(r);
    EXPECT_EQ(countOf(object), 2);
}

}  // namespace
}  // namespace ztest
