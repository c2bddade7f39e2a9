// The diagnostics build's own behaviour: statistics for every counted class,
// the traps, and the refusal of an object destroyed behind the hooks' back.
// The reference history depends on the environment at start-up, so its cases
// run the probe program in a process of their own (CMakeLists.txt).
#include <atomic>
#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include <zevororeza/core/diagnostics.h>
#include <zevororeza/zevororeza.h>

#include "support/all_classes.h"
#include "support/probe.h"
#include "support/threads.h"

namespace diag = zevororeza::diagnostics;

namespace {

// -- statistics -------------------------------------------------------------------

template <class T>
class DiagnosticsStats : public ::testing::Test {};
TYPED_TEST_SUITE(DiagnosticsStats, ztest::AllCounted);

TYPED_TEST(DiagnosticsStats, CountsCreationDestructionAndPeakOfItsOwnClassOnly) {
    const diag::ClassStats before = diag::statsOf<TypeParam>();
    ASSERT_NE(before.name, nullptr) << typeid(TypeParam).name() << " is not known as a counted class";
    const diag::ClassStats other = diag::classStats(std::strcmp(before.name, "CFeed") == 0 ? "PaString" : "CFeed");
    {
        zevororeza::Ptr<TypeParam> a;
        zevororeza::Ptr<TypeParam> b;
        zevororeza::Ptr<TypeParam> alias = a;  // a reference, not an object
        const diag::ClassStats during = diag::statsOf<TypeParam>();
        EXPECT_EQ(during.created, before.created + 2);
        EXPECT_EQ(during.destroyed, before.destroyed);
        EXPECT_EQ(during.alive, before.alive + 2);
        EXPECT_GE(during.peakAlive, during.alive);
    }
    const diag::ClassStats after = diag::statsOf<TypeParam>();
    EXPECT_EQ(after.created, before.created + 2);
    EXPECT_EQ(after.destroyed, before.destroyed + 2);
    EXPECT_EQ(after.alive, before.alive);
    EXPECT_EQ(after.alive, after.created - after.destroyed);
    // by name and by type alike; no other class moved
    const diag::ClassStats byName = diag::classStats(before.name);
    EXPECT_EQ(byName.created, after.created);
    EXPECT_EQ(diag::classStats(other.name).created, other.created);
}

template <class List>
struct TypeCount;
template <class... T>
struct TypeCount<::testing::Types<T...>> : std::integral_constant<std::size_t, sizeof...(T)> {};

// The library's table and the tests' own list, both from the class lists of
// the headers, hold the same classes: as many, each named once, and each of
// the list known by its type (DiagnosticsStats above).
TEST(DiagnosticsStatsTable, NamesEveryCountedClassOnce) {
    constexpr std::size_t kCounted = TypeCount<ztest::AllCounted>::value;
    ASSERT_EQ(diag::classCount(), kCounted);
    std::set<std::string> names;
    for (std::size_t i = 0; i < diag::classCount(); ++i) {
        ASSERT_NE(diag::classStats(i).name, nullptr);
        names.insert(diag::classStats(i).name);
    }
    EXPECT_EQ(names.size(), kCounted);
    EXPECT_EQ(diag::classStats(diag::classCount()).name, nullptr);
    EXPECT_EQ(diag::classStats("CIMTextMessages").name, nullptr);
    EXPECT_EQ(diag::classStats(static_cast<const char*>(nullptr)).name, nullptr);
    EXPECT_EQ(diag::classStats(typeid(int)).name, nullptr);
    EXPECT_STREQ(diag::statsOf<CIMTextMessageVector>().name, "CIMTextMessageVector");
    EXPECT_STREQ(diag::statsOf<CGroupDataList>().name, "CGroupDataList");
}

TEST(DiagnosticsStatsTable, ObjectsBuiltDirectlyAreNotCounted) {
    const diag::ClassStats before = diag::statsOf<CFeed>();
    {
        CFeed onStack;
        CFeed copy(onStack);
        copy.AddRef();  // counted all the same; no Release may bring it to 0
    }
    const diag::ClassStats after = diag::statsOf<CFeed>();
    EXPECT_EQ(after.created, before.created);
    EXPECT_EQ(after.destroyed, before.destroyed);
}

// Creation, sharing and the last Release spread over every thread: the
// counters end balanced and the peak saw every thread's own objects at once.
// Enough live objects that every shard of the registry grows several times:
// each must still be found at its release.
TEST(DiagnosticsRegistry, FindsEveryObjectAfterItsTablesGrow) {
    constexpr std::size_t kAlive = 15000;
    const std::uint64_t before = diag::statsOf<CGroupData>().alive;
    {
        std::vector<CGroupDataPtr> held;
        held.reserve(kAlive);
        for (std::size_t i = 0; i < kAlive; ++i) {
            held.push_back(CGroupDataPtr(CGroupData::CreateInstance()));
        }
        EXPECT_EQ(diag::statsOf<CGroupData>().alive, before + kAlive);
        for (std::size_t i = 0; i < kAlive; i += 2) {
            held[i] = CGroupDataPtr(false);  // half of them go while the others are alive
        }
        EXPECT_EQ(diag::statsOf<CGroupData>().alive, before + kAlive / 2);
    }
    EXPECT_EQ(diag::statsOf<CGroupData>().alive, before);
}

TEST(DiagnosticsStatsThreads, BalanceUnderSharedReleases) {
    constexpr int kRounds = 2000;
    const diag::ClassStats before = diag::statsOf<CIMTextMessage>();
    CIMTextMessageVectorPtr shared;
    for (int i = 0; i < 64; ++i) {
        shared->push_back(CIMTextMessagePtr());
    }
    std::atomic<unsigned> holding{0};
    ztest::runOnAllThreads([&](unsigned) {
        CIMTextMessagePtr mine[4];
        // No thread goes on before every thread holds its four: with fewer
        // cores than threads, one could otherwise be done before another starts.
        holding.fetch_add(1);
        while (holding.load() < ztest::testThreadCount()) {
            std::this_thread::yield();
        }
        for (int r = 0; r < kRounds; ++r) {
            CIMTextMessagePtr fresh;
            CIMTextMessagePtr copy = (*shared)[static_cast<std::size_t>(r) % shared->size()];
            mine[r % 4] = fresh;  // the old one may be destroyed here
        }
    });
    shared = CIMTextMessageVectorPtr(false);
    const diag::ClassStats after = diag::statsOf<CIMTextMessage>();
    const std::uint64_t made = 64 + std::uint64_t{ztest::testThreadCount()} * (kRounds + 4);
    EXPECT_EQ(after.created - before.created, made);
    EXPECT_EQ(after.destroyed - before.destroyed, made);
    EXPECT_EQ(after.alive, before.alive);
    EXPECT_GE(after.peakAlive, before.alive + 64 + 4 * std::uint64_t{ztest::testThreadCount()});
}

// -- traps ----------------------------------------------------------------------------

// Each case does what a faulty module does; the process must stop with the
// message naming the operation, the class and the address.
struct TrapCase {
    const char* name;
    void (*fault)();
    const char* message;
};

void releaseOnce(IUnknown* p) { p->Release(); }

const TrapCase kTraps[] = {
    {"ReleaseOfAnUnownedObject",
     [] {
         CIMTextMessage* m = CIMTextMessage::CreateInstance();  // count 0: nobody owns it
         m->Release();
     },
     "Release on CIMTextMessage at \\w+: its count was 0: one Release more"},
    {"ReleaseBelowZeroOfAnObjectBuiltDirectly",
     [] {
         LocalAddContact onStack;
         onStack.Release();
     },
     "Release on LocalAddContact at \\w+: its count was 0"},
    {"ReleaseOfACollectionAfterItsLastRelease",
     [] {
         CGroupDataListPtr list;
         CGroupDataList* raw = list;
         raw->Release();  // the handle's reference, given back behind its back: destroyed
         raw->Release();
     },
     "Release on CGroupDataList at \\w+: the object is already destroyed \\(its count holds the mark 0xC0000001\\)"},
    {"AddRefAfterTheLastRelease",
     [] {
         CGroupData* g = CGroupData::CreateInstance();
         g->AddRef();
         g->Release();
         g->AddRef();
     },
     "AddRef on CGroupData at \\w+: the object is already destroyed"},
    {"ReleaseThroughIUnknownAfterTheLastRelease",
     [] {
         IUnknown* u = static_cast<IUnknown*>(BinMapProperties::CreateInstance());
         u->AddRef();
         u->Release();
         releaseOnce(u);  // through the vtable the destroyed object still has
     },
     "Release on BinMapProperties at \\w+: the object is already destroyed"},
    {"QueryInterfaceAfterTheLastRelease",
     [] {
         TradeOrder* t = TradeOrder::CreateInstance();
         t->AddRef();
         t->Release();
         void* out = nullptr;
         t->QueryInterface(IID_IUnknown, &out);
     },
     "QueryInterface on TradeOrder at \\w+: the object is already destroyed"},
    {"CopyOnTheStackInAHandle",
     [] {
         CGroupDataPtr original;
         CGroupData copy(*original);
         CGroupDataPtr held(&copy);  // its Release at the end of the scope would free the stack
     },
     "the last Release on CGroupData at \\w+: not made by CreateInstance \\(a copy on the stack or in a member\\?\\)"},
    {"CopyMadeByNewInAHandle",
     [] {
         CGroupDataPtr original;
         CGroupDataPtr held(new CGroupData(*original));
     },
     "the last Release on CGroupData at \\w+: not made by CreateInstance"},
    {"DestroyedBehindTheHooks",
     [] {
         // What the inline Release of a module compiled for the normal build
         // does: the decrement to 0 and the delete, without the hook.
         CFeed* f = CFeed::CreateInstance();
         f->AddRef();
         f->m_refCount.fetch_sub(1);
         delete f;
     },
     "destruction on CFeed at \\w+: destroyed with count 0 without passing through the diagnostics "
     "Release: a module compiled for the normal build"},
    {"HandleFromIUnknownOfAnotherClass",
     [] {
         CContactDataPtr contact;
         CGroupDataPtr group(static_cast<IUnknown*>(contact));
     },
     "Ptr\\(IUnknown\\*\\) of a handle to CGroupData given an object of class CContactData at"},
    {"AttachOfATwin",
     [] {
         CRecentUser* recent = CRecentUser::CreateInstance();
         recent->AddRef();
         LocalAddContactPtr local(false);
         local.Attach(static_cast<IUnknown*>(recent));
     },
     "Attach\\(IUnknown\\*\\) of a handle to LocalAddContact given an object of class CRecentUser at"},
    {"HandleFromAnObjectOutsideTheLibrary",
     [] {
         ztest::Probe probe;
         CIMTextMessageVectorPtr messages(static_cast<IUnknown*>(&probe));
     },
     "Ptr\\(IUnknown\\*\\) of a handle to CIMTextMessageVector given an object of class ztest::Probe at"},
};

class DiagnosticsTrapDeathTest : public ::testing::TestWithParam<TrapCase> {};

TEST_P(DiagnosticsTrapDeathTest, AbortsNamingClassAddressAndOperation) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(GetParam().fault(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Faults, DiagnosticsTrapDeathTest, ::testing::ValuesIn(kTraps),
                         [](const ::testing::TestParamInfo<TrapCase>& info) { return std::string(info.param.name); });

// A trap without a recorded history says how to record one for the class;
// the trap on an object not made by CreateInstance does not, as such an
// object has no history to record.
TEST(DiagnosticsTrapHintDeathTest, WithoutHistoryNamesTheSettingThatRecordsIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(kTraps[0].fault(), "set ZEVOROREZA_HISTORY=CIMTextMessage to see who took and dropped references");
#if GTEST_USES_POSIX_RE  // the simple expressions of other platforms have no groups
    const auto noHint = [] {
        for (const TrapCase& t : kTraps) {
            if (std::strcmp(t.name, "CopyOnTheStackInAHandle") == 0) {
                t.fault();
            }
        }
    };
    EXPECT_DEATH(
        noHint(),
        "not made by CreateInstance[^\n]*\n  called from:\n(      #[^\n]*\n)*  \\(each frame is a call[^\n]*\n$");
#endif
}

#if GTEST_USES_POSIX_RE && defined(ZTEST_FRAMES_NAMED)
// A trap's output that matches `expected` and not `refused`: the negative
// control of a check runs the fault where the culprit is another function,
// with the check as `refused`.
class MatchesButNot : public ::testing::MatcherInterface<const std::string&> {
public:
    MatchesButNot(const std::string& expected, const std::string& refused)
        : m_expected(::testing::ContainsRegex(expected)), m_refused(::testing::ContainsRegex(refused)) {}
    bool MatchAndExplain(const std::string& text, ::testing::MatchResultListener* listener) const override {
        if (!m_expected.Matches(text)) {
            *listener << "which lacks the report expected";
            return false;
        }
        if (m_refused.Matches(text)) {
            *listener << "which the check accepts, though its culprit is another";
            return false;
        }
        return true;
    }
    void DescribeTo(std::ostream* os) const override {
        *os << "contains ";
        m_expected.DescribeTo(os);
        *os << " and not ";
        m_refused.DescribeTo(os);
    }

private:
    ::testing::Matcher<const std::string&> m_expected;
    ::testing::Matcher<const std::string&> m_refused;
};

::testing::Matcher<const std::string&> matchesButNot(const std::string& expected, const std::string& refused) {
    return ::testing::MakeMatcher(new MatchesButNot(expected, refused));
}
#endif

#if GTEST_USES_POSIX_RE
// A trap whose first line matches `trap`, its stack naming `function` and,
// where frames are named with their lines, `line` of this file.
std::string trapCalledFrom(const char* trap, const char* function, const std::string& lines) {
#if defined(ZTEST_FRAMES_NAMED)
    return std::string(trap) + "[^\n]*\n  called from:\n(      #[^\n]*\n)*      #[0-9]+ +[^\n]*" + function +
           "\\(\\) at [^\n]*diagnostics_test.cpp:(" + lines + ")\n";
#else
    static_cast<void>(function);
    static_cast<void>(lines);
    return std::string(trap) +
           "[^\n]*\n  called from:\n(      #[^\n]*\n)*      #[0-9]+ +[^\n]*zevororeza_diagnostics_tests";
#endif
}

constexpr char kWrongClassTrap[] = "given an object of class CContactData at ";
#endif

// A handle given an object of another class, in a function of its own, and
// the same fault in another function, the checks' negative control.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
void groupFromAContact() {
    CContactDataPtr contact;
    CGroupDataPtr group(static_cast<IUnknown*>(contact));
}
constexpr int kWrongClassLine = __LINE__ - 2;  // of the handle above

#if GTEST_USES_POSIX_RE && defined(ZTEST_FRAMES_NAMED)
#if defined(__GNUC__)
__attribute__((noinline))
#endif
void contactAsAGroup() {
    CContactDataPtr contact;
    contact->m_n1 = 1;  // not the same code as above, which the linker would fold into one
    CGroupDataPtr group(static_cast<IUnknown*>(contact));
}
constexpr int kOtherWrongClassLine = __LINE__ - 2;
#endif

// The wrong-class trap names the function that made the handle, like every
// trap, and says how to take an object whose class may be another.
TEST(DiagnosticsTrapWrongClassDeathTest, PrintsTheCallerAndTheWayToTakeAnyClass) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(groupFromAContact(), "use zevororeza::handle_cast<CGroupDataPtr>\\(p\\): it gives an empty handle");
#if GTEST_USES_POSIX_RE
    EXPECT_DEATH(groupFromAContact(),
                 trapCalledFrom(kWrongClassTrap, "groupFromAContact", std::to_string(kWrongClassLine)));
#else
    static_cast<void>(kWrongClassLine);
#endif
}

#if GTEST_USES_POSIX_RE && defined(ZTEST_FRAMES_NAMED)
// The check above refuses the same trap made in another function, and its
// own function named at another line.
TEST(DiagnosticsTrapWrongClassDeathTest, TheCallerCheckRefusesAnotherCallerOrLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string check = trapCalledFrom(kWrongClassTrap, "groupFromAContact", std::to_string(kWrongClassLine));
    EXPECT_DEATH(
        contactAsAGroup(),
        matchesButNot(trapCalledFrom(kWrongClassTrap, "contactAsAGroup", std::to_string(kOtherWrongClassLine)), check));
    EXPECT_DEATH(groupFromAContact(), matchesButNot(check, trapCalledFrom(kWrongClassTrap, "groupFromAContact",
                                                                          std::to_string(kOtherWrongClassLine))));
}
#endif

// A copy on the stack put into a handle, in a function of its own: the trap
// at the handle's last Release names that function. The same in another
// function is the check's negative control.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
void keepACopyInAHandle() {
    CGroupDataPtr original;
    CGroupData copy(*original);
    CGroupDataPtr held(&copy);
}
constexpr int kCopyLine = __LINE__ - 2;  // of the handle, whose destructor releases it

#if GTEST_USES_POSIX_RE && defined(ZTEST_FRAMES_NAMED)
#if defined(__GNUC__)
__attribute__((noinline))
#endif
void holdAStackCopy() {
    CGroupDataPtr original;
    CGroupData copy(*original);
    copy.m_n1 = 1;  // not the same code as above, which the linker would fold into one
    CGroupDataPtr held(&copy);
}
constexpr int kOtherCopyLine = __LINE__ - 2;

constexpr char kCopyTrap[] = "the last Release on CGroupData at [^\n]*not made by CreateInstance";

// The destructor runs at the end of the scope: the line of the handle or the brace after it.
std::string copyLines(int line) { return std::to_string(line) + "|" + std::to_string(line + 1); }
#endif

TEST(DiagnosticsTrapCopyDeathTest, NamesTheFunctionThatPutTheCopyInAHandle) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#if GTEST_USES_POSIX_RE && defined(ZTEST_FRAMES_NAMED)
    EXPECT_DEATH(keepACopyInAHandle(), trapCalledFrom(kCopyTrap, "keepACopyInAHandle", copyLines(kCopyLine)));
    // ...and refuses the same copy kept by another function.
    EXPECT_DEATH(holdAStackCopy(),
                 matchesButNot(trapCalledFrom(kCopyTrap, "holdAStackCopy", copyLines(kOtherCopyLine)),
                               trapCalledFrom(kCopyTrap, "keepACopyInAHandle", copyLines(kCopyLine))));
#else
    static_cast<void>(kCopyLine);
    EXPECT_DEATH(keepACopyInAHandle(), "not made by CreateInstance");
#endif
}

// The clean twins of the traps: what they trap on is what they must let pass.
TEST(DiagnosticsTrapTwins, BalancedUseDoesNotTrap) {
    CIMTextMessage* m = CIMTextMessage::CreateInstance();
    EXPECT_EQ(m->AddRef(), 1u);
    EXPECT_EQ(m->AddRef(), 2u);
    EXPECT_EQ(m->Release(), 1u);
    void* out = nullptr;
    EXPECT_EQ(m->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(static_cast<IUnknown*>(out)->Release(), 1u);
    EXPECT_EQ(m->Release(), 0u);
    // A handle from IUnknown of its own class, or of null, is no wrong class.
    CGroupDataPtr group;
    CGroupDataPtr same(static_cast<IUnknown*>(group));
    EXPECT_EQ(same, group);
    CGroupDataPtr none(static_cast<IUnknown*>(nullptr));
    none.Attach(static_cast<IUnknown*>(group.Detach()));
    EXPECT_EQ(ztest::countOf(none), 2);
    LocalAddContact onStack;  // built directly: counted, but no Release may bring it to 0
    EXPECT_EQ(onStack.AddRef(), 1u);
    EXPECT_EQ(onStack.AddRef(), 2u);
    EXPECT_EQ(onStack.Release(), 1u);
    // A copy put into a new object, not into a handle, is the way to share one.
    CGroupDataPtr original;
    CGroupData copy(*original);
    copy.m_n1 = 7;
    CGroupDataPtr shared;
    *shared = copy;
    EXPECT_EQ(shared->m_n1, 7);
}

}  // namespace
