// Stacks on Windows: RtlCaptureStackBackTrace() captures them; each frame is
// printed as its module's file name and the offset into it.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "internal.h"

#include <windows.h>

namespace zevororeza::diagnostics::internal {

#if defined(__GNUC__)
__attribute__((noinline))
#endif
int captureStack(void** frames, int skip) {
    constexpr int kMore = 8;
    void* all[kFrames + kMore];
    const int n = static_cast<int>(RtlCaptureStackBackTrace(0, kFrames + kMore, all, nullptr));
    int first = skip + 1;  // without the return address: this function's frame first
#if defined(__GNUC__)
    void* const returnAddress = __builtin_return_address(0);
    for (int i = 0; i < n && i < kMore; ++i) {
        if (all[i] == returnAddress) {
            first = i + skip;
            break;
        }
    }
#endif
    int kept = 0;
    for (int i = first; i < n && kept < kFrames; ++i) {
        frames[kept++] = all[i];
    }
    return kept;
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
