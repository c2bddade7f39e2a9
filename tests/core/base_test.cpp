// The counted base: counting, QueryInterface, copy rules and the destructor mark.
#include <cstring>
#include <new>
#include <type_traits>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <zevororeza/zevororeza.h>

#include "support/fault_alloc.h"
#include "support/probe.h"

namespace ztest {
namespace {

static_assert(std::is_base_of<IUnknown, CZL_ParamImpl>::value, "CZL_ParamImpl is an IUnknown");
static_assert(sizeof(GUID) == 16 && offsetof(GUID, Data2) == 4 && offsetof(GUID, Data3) == 6 &&
                  offsetof(GUID, Data4) == 8,
              "GUID keeps COM's layout");
static_assert(S_OK == 0 && E_NOINTERFACE == static_cast<HRESULT>(0x80004002u), "COM's result codes");
static_assert(std::is_same<decltype(std::declval<CZL_ParamImpl&>().AddRef()), ULONG>::value &&
                  std::is_same<decltype(std::declval<CZL_ParamImpl&>().Release()), ULONG>::value,
              "AddRef and Release return the unsigned 32-bit count");
static_assert(std::is_default_constructible<CZL_ParamImpl>::value, "the base itself is public");

// The vtable slots are IUnknown's, in COM's order, then the destructor, and
// they use COM's calling convention: __stdcall on 32-bit Windows, where the
// callee pops its arguments and a caller that assumed otherwise would go on
// with its stack pointer off; the platform's default elsewhere. The member
// types say so at compile time (and differ from the default convention's
// where there is a difference to see); the test below calls a record through
// a hand-made view of its first three slots, as a module that knows only COM
// would call it.
static_assert(std::is_same<decltype(&CZL_ParamImpl::QueryInterface),
                           HRESULT (STDMETHODCALLTYPE CZL_ParamImpl::*)(REFIID, void**)>::value &&
                  std::is_same<decltype(&CZL_ParamImpl::AddRef), ULONG (STDMETHODCALLTYPE CZL_ParamImpl::*)()>::value &&
                  std::is_same<decltype(&CZL_ParamImpl::Release), ULONG (STDMETHODCALLTYPE CZL_ParamImpl::*)()>::value,
              "IUnknown's methods must be declared STDMETHODCALLTYPE: a COM caller calls them with that convention");
#if defined(_WIN32) && defined(__i386__)
static_assert(!std::is_same<decltype(&CZL_ParamImpl::AddRef), ULONG (CZL_ParamImpl::*)()>::value,
              "on 32-bit Windows AddRef must not have the default (__thiscall) convention of a member function");

// Calls a slot that takes only the object as a __stdcall caller does (the
// object pushed), with the object in ecx too, where a __thiscall method looks
// for it, and returns the number of bytes the slot popped off the stack: 4
// for a __stdcall slot, 0 for a __thiscall or __cdecl one. The stack pointer
// is restored from its saved value either way.
ULONG callPopping(void* slot, void* self, long* popped) {
    void* const call[2] = {slot, self};
    ULONG result;
    long bytes;
    __asm__ volatile(
        "movl %%esp, %%edi\n\t"
        "movl 4(%%esi), %%ecx\n\t"
        "pushl %%ecx\n\t"
        "call *(%%esi)\n\t"
        "movl %%esp, %%ecx\n\t"
        "subl %%edi, %%ecx\n\t"
        "addl $4, %%ecx\n\t"
        "movl %%edi, %%esp"
        : "=a"(result), "=&c"(bytes)
        : "S"(call)
        : "edx", "edi", "memory", "cc");
    *popped = bytes;
    return result;
}
#endif

TEST(CountedBase, SlotsFollowComOrder) {
    CGroupData* r = CGroupData::CreateInstance();
    using QiFn = HRESULT(STDMETHODCALLTYPE*)(void*, const IID*, void**);
    using CountFn = ULONG(STDMETHODCALLTYPE*)(void*);
    void** vtable = *reinterpret_cast<void***>(r);
    // A reference taken through the header's own declaration, with whatever
    // convention it has, is held while the slots are tried.
    ASSERT_EQ(r->AddRef(), 1u);
#if defined(_WIN32) && defined(__i386__)
    // First, and fatally: a slot that does not pop its argument would leave
    // every call through a COM declaration below with its stack off.
    long popped = -1;
    EXPECT_EQ(callPopping(vtable[1], r, &popped), 2u);  // AddRef
    ASSERT_EQ(popped, 4) << "AddRef did not pop its argument: not __stdcall";
    popped = -1;
    EXPECT_EQ(callPopping(vtable[2], r, &popped), 1u);  // Release
    ASSERT_EQ(popped, 4) << "Release did not pop its argument: not __stdcall";
#endif
    EXPECT_EQ(reinterpret_cast<CountFn>(vtable[1])(r), 2u);  // AddRef
    IID other = IID_IUnknown;
    other.Data1 = 0x5A5A5A5Au;
    void* out = nullptr;
    EXPECT_EQ(reinterpret_cast<QiFn>(vtable[0])(r, &IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, static_cast<void*>(r));
    EXPECT_EQ(reinterpret_cast<QiFn>(vtable[0])(r, &other, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(countOf(r), 3);
    EXPECT_EQ(r->Release(), 2u);
    EXPECT_EQ(reinterpret_cast<CountFn>(vtable[2])(r), 1u);  // Release
    EXPECT_EQ(reinterpret_cast<CountFn>(vtable[2])(r), 0u);  // the destroying one
}

using CountedBaseAllocations = WatchesAllocator<>;

// The allocator watch answers only the cases of a watching fixture; anywhere
// else it fails the case and arms nothing.
TEST(CountedBase, AllocatorWatchRefusedOutsideAWatchingFixture) {
    EXPECT_NONFATAL_FAILURE(liveAllocations(), "outside a fixture of ztest::WatchesAllocator");
    EXPECT_NONFATAL_FAILURE(failNthAllocation(1), "outside a fixture of ztest::WatchesAllocator");
    EXPECT_NONFATAL_FAILURE(nullForNthAllocation(1), "outside a fixture of ztest::WatchesAllocator");
    EXPECT_NO_THROW(CGroupDataPtr());  // nothing was armed
}

TEST_F(CountedBaseAllocations, CreateAddRefReleaseDestroysExactlyOnce) {
    const long before = liveAllocations();
    CGroupData* r = CGroupData::CreateInstance();
    EXPECT_EQ(countOf(r), 0);
    EXPECT_EQ(r->AddRef(), 1u);
    EXPECT_EQ(r->AddRef(), 2u);
    EXPECT_EQ(r->Release(), 1u);  // still usable
    r->m_str1 = ZTEXT("still alive, and long enough to allocate");
    EXPECT_EQ(r->Release(), 0u);
    EXPECT_EQ(liveAllocations(), before);
}

TEST(CountedBase, ReleaseOnZeroCountReturnsAllBitsAndDoesNotDestroy) {
#if ZEVOROREZA_DIAGNOSTICS
    GTEST_SKIP() << "the diagnostics build traps this Release (tests/diagnostics)";
#endif
    LocalAddContact onStack;  // count 0; not from CreateInstance, so a real destruction would crash
    EXPECT_EQ(onStack.Release(), 0xFFFFFFFFu);
    EXPECT_EQ(countOf(&onStack), -1);
    EXPECT_EQ(onStack.AddRef(), 0u);  // back to 0, never destroyed
}

TEST(CountedBase, QueryInterfaceAnswersIUnknownOnly) {
    CContactDataPtr r;
    void* out = nullptr;
    EXPECT_EQ(r->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, static_cast<void*>(static_cast<IUnknown*>(r)));
    EXPECT_EQ(countOf(r), 2);
    static_cast<IUnknown*>(out)->Release();

    // Each of the 16 bytes matters on its own.
    for (std::size_t byte = 0; byte < sizeof(IID); ++byte) {
        IID other = IID_IUnknown;
        reinterpret_cast<unsigned char*>(&other)[byte] ^= 0x01u;
        out = &out;
        EXPECT_EQ(r->QueryInterface(other, &out), E_NOINTERFACE) << "byte " << byte;
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(countOf(r), 1);
    }
}

TEST(CountedBase, QueryInterfaceWithoutOutLocationIsRefused) {
    CContactDataPtr r;
    EXPECT_EQ(r->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(countOf(r), 1);
}

TEST(CountedBase, CopyAndAssignmentNeverTouchCounts) {
    CGroupDataPtr a, b;
    a->AddRef();
    a->AddRef();  // 3
    for (int i = 0; i < 4; ++i) {
        b->AddRef();  // 5
    }
    CGroupData copy(*a);
    EXPECT_EQ(countOf(&copy), 0);
    EXPECT_EQ(countOf(a), 3);
    *a = *b;
    EXPECT_EQ(countOf(a), 3);
    EXPECT_EQ(countOf(b), 5);
    a->Release();
    a->Release();
    for (int i = 0; i < 4; ++i) {
        b->Release();
    }
}

// The destructor's mark survives optimisation: built in a buffer, destroyed
// explicitly, the count's bytes read back.
TEST(CountedBase, DestructorMarksTheCount) {
    alignas(CFullUid) unsigned char buffer[sizeof(CFullUid)];
    CFullUid* r = new (buffer) CFullUid;
    const std::size_t offset = static_cast<std::size_t>(reinterpret_cast<unsigned char*>(&r->m_refCount) - buffer);
    r->~CFullUid();
    std::uint32_t mark = 0;
    std::memcpy(&mark, buffer + offset, sizeof mark);
    EXPECT_EQ(mark, 0xC0000001u);
}

// An allocator that reports failure with null instead of raising: the factory
// gives null and the handle stays empty, with nothing constructed at null.
TEST_F(CountedBaseAllocations, NullFromTheAllocatorGivesNullAndAnEmptyHandle) {
    {
        DisarmGuard guard;
        nullForNthAllocation(1);
        EXPECT_EQ(CGroupData::CreateInstance(), nullptr);
    }
    {
        DisarmGuard guard;
        nullForNthAllocation(1);
        CIMTextMessageVectorPtr h;
        EXPECT_TRUE(h == nullptr);
    }
}

}  // namespace
}  // namespace ztest
