// Stacks on Windows, each frame printed as its module's file name and the
// offset into it.
//
// With GCC and Clang the unwinder captures them (_Unwind_Backtrace): on
// x86_64 it reads the modules' SEH unwind data, on i686 their DWARF tables
// (.eh_frame, emitted by default and registered with the shared libgcc by
// each module's startup code). Neither needs frame pointers, which GCC leaves
// out at -O2: RtlCaptureStackBackTrace walks frame-pointer chains on i686 and
// lost the caller there, and under Wine it runs past the end of the stack on
// x86_64. Other compilers keep RtlCaptureStackBackTrace. A null pc ends the
// stack in both: it is the end of the chain, not a frame.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "internal.h"

#include <windows.h>

#if defined(__GNUC__) && __has_include(<unwind.h>)
#include <unwind.h>
#define ZEVOROREZA_STACK_FROM_UNWINDER 1
#endif

namespace zevororeza::diagnostics::internal {
namespace {

constexpr int kMore = 8;
constexpr int kCapacity = kFrames + kMore;

#if defined(ZEVOROREZA_STACK_FROM_UNWINDER)
struct Walk {
    void** frames;
    int n;
};

_Unwind_Reason_Code keepFrame(_Unwind_Context* context, void* argument) {
    Walk& walk = *static_cast<Walk*>(argument);
    const _Unwind_Ptr pc = _Unwind_GetIP(context);
    if (pc == 0 || walk.n == kCapacity) {
        return _URC_END_OF_STACK;
    }
    walk.frames[walk.n++] = reinterpret_cast<void*>(pc);
    return _URC_NO_REASON;
}
#endif

}  // namespace

#if defined(__GNUC__)
__attribute__((noinline))
#endif
int captureStack(void** frames, int skip) {
    // From the return address into this function on, up to the first null one.
    void* all[kCapacity];
#if defined(ZEVOROREZA_STACK_FROM_UNWINDER)
    Walk walk{all, 0};
    _Unwind_Backtrace(keepFrame, &walk);
    const int n = walk.n;
#else
    int n = static_cast<int>(RtlCaptureStackBackTrace(0, kCapacity, all, nullptr));
    for (int i = 0; i < n; ++i) {
        if (all[i] == nullptr) {
            n = i;
            break;
        }
    }
#endif
#if defined(__GNUC__)
    const void* const from = __builtin_return_address(0);
#else
    const void* const from = nullptr;  // without it: this function's frame first
#endif
    return keepCallerFrames(all, n, from, kMore, skip, frames);
}

void printFrame(std::FILE* out, int i, void* pc) {
    HMODULE module = nullptr;
    char path[MAX_PATH] = "?";
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCSTR>(pc), &module)) {
        GetModuleFileNameA(module, path, sizeof path);
    }
    const char* base = std::strrchr(path, '\\');
    base = base != nullptr ? base + 1 : path;
    std::fprintf(out, "      #%-2d %s+0x%" PRIxPTR "\n", i, base,
                 reinterpret_cast<std::uintptr_t>(pc) - reinterpret_cast<std::uintptr_t>(module));
}

}  // namespace zevororeza::diagnostics::internal
