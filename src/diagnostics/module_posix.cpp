// Modules on ELF platforms: dladdr() finds the loaded object whose image
// holds an address, code or data (a vtable) alike.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "graph.h"

namespace zevororeza::diagnostics::internal {

bool moduleOf(const void* address, Module& module) {
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fbase == nullptr) {
        return false;
    }
    module.base = info.dli_fbase;
    // The program itself may have an empty name.
    std::snprintf(module.path, sizeof module.path, "%s",
                  info.dli_fname != nullptr && info.dli_fname[0] != '\0' ? info.dli_fname : "the program");
    return true;
}

const char* fileName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

}  // namespace zevororeza::diagnostics::internal
