// The counted interface reference: copy takes a reference, assignment replaces
// by the handle rule, destruction gives the reference back.
#include <functional>
#include <type_traits>
#include <utility>

#include <gtest/gtest.h>

#include <zevororeza/zevororeza.h>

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

// The field holds the last reference to a record whose own m_sp1 holds the
// only reference to the probe, and is given that probe: it must take the new
// reference before it releases the record, or the probe dies on the way (a
// counted object would be freed before its AddRef). The probe's memory stays
// valid, so the wrong order shows as a death rather than as a crash.
TEST(InterfaceRef, ReplacedByAnObjectThatLivesOnlyInsideTheOldOne) {
    using Replace = std::function<void(zevororeza::InterfaceRef & field, TradeOrder & old)>;
    const std::pair<const char*, Replace> cases[] = {
        {"copy assignment", [](InterfaceRef& field, TradeOrder& old) { field = old.m_sp1; }},
        {"move assignment", [](InterfaceRef& field, TradeOrder& old) { field = std::move(old.m_sp1); }},
        {"plain pointer", [](InterfaceRef& field, TradeOrder& old) { field = old.m_sp1.get(); }},
        {"Attach of a reference the caller took",
         [](InterfaceRef& field, TradeOrder& old) {
             old.m_sp1->AddRef();
             field.Attach(old.m_sp1.get());
         }},
    };
    for (const auto& [name, replace] : cases) {
        SCOPED_TRACE(name);
        Probe source;
        TradeOrderPtr holder;
        {
            TradeOrderPtr old;
            old->m_sp1 = &source;
            holder->m_sp1 = static_cast<IUnknown*>(old);  // with this handle gone, the last reference
        }
        auto* const old = static_cast<TradeOrder*>(holder->m_sp1.get());
        ASSERT_EQ(countOf(old), 1);
        ASSERT_EQ(source.refs, 1);

        replace(holder->m_sp1, *old);
        EXPECT_EQ(source.deaths, 0) << "the new object was released to zero before the field took it";
        EXPECT_EQ(holder->m_sp1.get(), &source);
        EXPECT_EQ(source.refs, 1) << "the old record should be gone, and its reference with it";
        holder->m_sp1 = nullptr;
        EXPECT_EQ(source.refs, 0);
    }
}

// Attach gives up the old object after it holds the new one: while the old
// object dies, the field already refers to the new one, never to the object
// being destroyed.
class Watcher : public CZL_ParamImpl {
public:
    static Watcher* CreateInstance() { return new Watcher; }
    ~Watcher() override { *seen = watched->get(); }
    const InterfaceRef* watched = nullptr;
    IUnknown** seen = nullptr;
};

TEST(InterfaceRef, AttachHoldsTheNewObjectWhileTheOldOneDies) {
    Probe fresh;
    fresh.AddRef();  // the caller's reference, handed over
    IUnknown* seen = nullptr;
    InterfaceRef field;
    {
        zevororeza::Ptr<Watcher> old;
        old->watched = &field;
        old->seen = &seen;
        field = static_cast<IUnknown*>(old);
    }
    field.Attach(&fresh);
    EXPECT_EQ(seen, &fresh) << "the field still referred to the object being destroyed";
    EXPECT_EQ(fresh.refs, 1);
    field = nullptr;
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
