// Test-only stand-in: Wine's <winnt.h>, whose inline Interlocked functions
// for non-Microsoft compilers take the names of clang-cl intrinsics (more of
// them on i686). They are renamed while the header is read; the intrinsics
// keep the public names.
#pragma once
#define _InterlockedCompareExchange128 zevororeza_standin_InterlockedCompareExchange128
#define _InterlockedAnd64 zevororeza_standin_InterlockedAnd64
#define _InterlockedCompareExchangePointer zevororeza_standin_InterlockedCompareExchangePointer
#define _InterlockedDecrement64 zevororeza_standin_InterlockedDecrement64
#define _InterlockedExchangeAdd64 zevororeza_standin_InterlockedExchangeAdd64
#define _InterlockedExchangePointer zevororeza_standin_InterlockedExchangePointer
#define _InterlockedIncrement64 zevororeza_standin_InterlockedIncrement64
#define _InterlockedOr64 zevororeza_standin_InterlockedOr64
#define _InterlockedXor64 zevororeza_standin_InterlockedXor64
#include_next <winnt.h>
#undef _InterlockedCompareExchange128
#undef _InterlockedAnd64
#undef _InterlockedCompareExchangePointer
#undef _InterlockedDecrement64
#undef _InterlockedExchangeAdd64
#undef _InterlockedExchangePointer
#undef _InterlockedIncrement64
#undef _InterlockedOr64
#undef _InterlockedXor64
