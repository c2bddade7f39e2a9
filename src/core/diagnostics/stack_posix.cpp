// Stacks on ELF platforms: backtrace() captures them, dladdr() names each
// frame's module and, for exported functions, the function itself.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include "internal.h"

namespace zevororeza::diagnostics::internal {

#if defined(__GNUC__)
__attribute__((noinline))
#endif
int captureStack(void** frames, int skip) {
    constexpr int kMore = 8;
    void* all[kFrames + kMore];
    const int n = backtrace(all, kFrames + kMore);
#if defined(__GNUC__)
    const void* const from = __builtin_return_address(0);
#else
    const void* const from = nullptr;  // without it: this function's frame first
#endif
    return keepCallerFrames(all, n, from, kMore, skip, frames);
}

void printFrame(std::FILE* out, int i, void* pc) {
    Dl_info info{};
    if (dladdr(pc, &info) == 0 || info.dli_fname == nullptr) {
        std::fprintf(out, "      #%-2d %p\n", i, pc);
        return;
    }
    const char* base = std::strrchr(info.dli_fname, '/');
    base = base != nullptr ? base + 1 : info.dli_fname;
    const std::uintptr_t offset =
        reinterpret_cast<std::uintptr_t>(pc) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    if (info.dli_sname == nullptr) {
        std::fprintf(out, "      #%-2d %s+0x%" PRIxPTR "\n", i, base, offset);
        return;
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::fprintf(out, "      #%-2d %s(%s+0x%" PRIxPTR ") [+0x%" PRIxPTR "]\n", i, base,
                 status == 0 && demangled != nullptr ? demangled : info.dli_sname,
                 reinterpret_cast<std::uintptr_t>(pc) - reinterpret_cast<std::uintptr_t>(info.dli_saddr), offset);
    std::free(demangled);
}

}  // namespace zevororeza::diagnostics::internal
