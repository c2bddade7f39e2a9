// Modules on Windows: GetModuleHandleExW finds the module whose image holds
// an address, code or data (a vtable) alike; the handle is its base address.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "graph.h"

namespace zevororeza::diagnostics::internal {

bool moduleOf(const void* address, Module& module) {
    HMODULE handle = nullptr;
    if (address == nullptr ||
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(address), &handle) == 0 ||
        handle == nullptr) {
        return false;
    }
    module.base = handle;
    const DWORD n = GetModuleFileNameA(handle, module.path, sizeof module.path);
    if (n == 0 || n >= sizeof module.path) {
        std::snprintf(module.path, sizeof module.path, "module at %p", static_cast<const void*>(handle));
    }
    return true;
}

const char* fileName(const char* path) {
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') {
            name = p + 1;
        }
    }
    return name;
}

}  // namespace zevororeza::diagnostics::internal
