// Stacks on ELF platforms: backtrace() captures them, dladdr() names each
// frame's module and, for exported functions, the function itself; the
// module's file names the others and the source lines (symbols_elf.cpp)
// when the stack is printed. Each frame is printed at its call site, the
// return address less one, which is the line of the call.
//
// The module of each frame of a history is noted when the event happens
// (nameModules), so that a frame of a plugin unloaded before the report
// still prints as plugin.so+offset. glibc's _dl_find_object finds a pc's
// module without a lock; elsewhere dladdr does, at a higher cost.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include "internal.h"
#include "module_table.h"

#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 35))
#define ZEVOROREZA_FIND_OBJECT 1
#endif

namespace zevororeza::diagnostics::internal {
namespace {

// A module as it was loaded: its path and its load address. The same file
// loaded again elsewhere is another entry.
struct Module {
    char* path;
    std::uintptr_t base;
    const void* key;  // what found it: its link map, or its base for dladdr
};

// The modules by their key: frames come in runs of a few modules.
using Modules = ModuleTable<Module, 1024, 64>;

Modules& modules() {
    static Modules m;
    return m;
}

// The module of pc: where it was loaded, the key to cache it by, and its
// path (null when the path is the program's, which only dladdr gives).
bool findModule(void* pc, std::uintptr_t& base, const void*& key, const char*& path) {
#if defined(ZEVOROREZA_FIND_OBJECT)
    dl_find_object found{};
    if (_dl_find_object(pc, &found) == 0 && found.dlfo_link_map != nullptr) {
        base = found.dlfo_link_map->l_addr;
        key = found.dlfo_link_map;
        path = found.dlfo_link_map->l_name != nullptr && found.dlfo_link_map->l_name[0] != '\0'
                   ? found.dlfo_link_map->l_name
                   : nullptr;
        return true;
    }
#endif
    Dl_info info{};
    if (dladdr(pc, &info) == 0 || info.dli_fname == nullptr) {
        return false;
    }
    base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    key = info.dli_fbase;
    path = info.dli_fname;
    return true;
}

// The entry of this module, added when new.
std::uint16_t entryOf(void* pc, std::uintptr_t base, const void* key, const char* path) {
    const auto same = [&](const Module& e) {
        return e.key == key && e.base == base && (path == nullptr || std::strcmp(e.path, path) == 0);
    };
    return modules().findOrAdd(reinterpret_cast<std::uintptr_t>(key) >> 4, same, [&](Module& e) {
        Dl_info info{};
        const char* const name = path != nullptr ? path : dladdr(pc, &info) != 0 ? info.dli_fname : nullptr;
        char* copy = static_cast<char*>(std::malloc(std::strlen(name != nullptr ? name : "?") + 1));
        if (copy == nullptr) {
            return false;
        }
        std::strcpy(copy, name != nullptr ? name : "?");
        e = Module{copy, base, key};
        return true;
    });
}

bool moduleAt(std::uint16_t index, Module& out) { return modules().at(index, out); }

// What dladdr says of pc now, if it is still in the module noted for it.
bool stillLoaded(void* pc, const Module& module, Dl_info& info) {
    return dladdr(pc, &info) != 0 && info.dli_fname != nullptr &&
           reinterpret_cast<std::uintptr_t>(info.dli_fbase) == module.base &&
           std::strcmp(fileNameOf(info.dli_fname), fileNameOf(module.path)) == 0;
}

// A frame's pc is the return address: the call it made ends just before.
std::uintptr_t callSite(void* pc) {
    const auto p = reinterpret_cast<std::uintptr_t>(pc);
    return p != 0 ? p - 1 : 0;
}

// " in function" (when asked for) and " at file:line", as the module's file
// says of the call site at pc; nothing when it says nothing.
void printPlace(std::FILE* out, const char* path, std::uintptr_t base, void* pc, bool function) {
    SourcePlace place;
    if (!describeAddress(path, callSite(pc) - base, place)) {
        return;
    }
    if (function && place.named) {
        std::fprintf(out, " in %s", place.function);
    }
    if (place.line != 0) {
        std::fprintf(out, " at %s:%d", place.file, place.line);
    }
}

// The function that the module's file names at pc, as a label and its start
// in the process (as it was loaded at base); null when the file names none.
const void* functionFromFile(const char* path, std::uintptr_t base, void* pc, const char* note, char* label,
                             std::size_t size) {
    SourcePlace place;
    if (!describeAddress(path, callSite(pc) - base, place) || !place.named) {
        return nullptr;
    }
    std::snprintf(label, size, "%s (%s%s)", place.function, fileNameOf(path), note);
    return reinterpret_cast<const void*>(base + place.functionStart);
}

std::uintptr_t libraryBase() {
    static const std::uintptr_t base = [] {
        Dl_info info{};
        return dladdr(reinterpret_cast<void*>(&nameModules), &info) != 0
                   ? reinterpret_cast<std::uintptr_t>(info.dli_fbase)
                   : std::uintptr_t{0};
    }();
    return base;
}

}  // namespace

void nameModules(void* const* frames, int n, std::uint16_t* out) {
    for (int i = 0; i < n; ++i) {
        std::uintptr_t base = 0;
        const void* key = nullptr;
        const char* path = nullptr;
        out[i] = findModule(frames[i], base, key, path) ? entryOf(frames[i], base, key, path) : kNoModule;
    }
}

// The library's code is its own module's, and the inline functions of its
// headers that a module compiled out of line (a handle's, the count's).
bool inLibrary(void* pc, std::uint16_t module) {
    Module noted{};
    Dl_info info{};
    const bool known = moduleAt(module, noted);
    if (known && noted.base == libraryBase()) {
        return true;
    }
    // Mangled names of zevororeza::... (const members too) and of the counted base.
    const auto librarySymbol = [](const char* symbol) {
        const std::string_view name = symbol;
        for (const std::string_view prefix : {"_ZN10zevororeza", "_ZNK10zevororeza", "_ZN13CZL_ParamImpl"}) {
            if (name.compare(0, prefix.size(), prefix) == 0) {
                return true;
            }
        }
        return false;
    };
    // A function of the module's own, without a dynamic symbol (a handle's
    // code compiled into it, a local copy of it): its file names it.
    const auto fromFile = [&](const char* path, std::uintptr_t base) {
        SourcePlace place;
        return describeAddress(path, callSite(pc) - base, place) && place.named && librarySymbol(place.symbol);
    };
    if (known ? !stillLoaded(pc, noted, info) : dladdr(pc, &info) == 0) {
        return known && fromFile(noted.path, noted.base);
    }
    if (reinterpret_cast<std::uintptr_t>(info.dli_fbase) == libraryBase()) {
        return true;
    }
    if (info.dli_sname == nullptr) {
        return info.dli_fname != nullptr && fromFile(info.dli_fname, reinterpret_cast<std::uintptr_t>(info.dli_fbase));
    }
    return librarySymbol(info.dli_sname);
}

const void* siteOf(void* pc, std::uint16_t module, char* label, std::size_t size) {
    Module noted{};
    Dl_info info{};
    const bool known = moduleAt(module, noted);
    if (known ? stillLoaded(pc, noted, info) : dladdr(pc, &info) != 0 && info.dli_fname != nullptr) {
        if (info.dli_sname != nullptr && info.dli_saddr != nullptr) {
            int status = 0;
            char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
            std::snprintf(label, size, "%s (%s)", status == 0 && demangled != nullptr ? demangled : info.dli_sname,
                          fileNameOf(info.dli_fname));
            std::free(demangled);
            return info.dli_saddr;
        }
        const auto base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
        if (const void* start = functionFromFile(info.dli_fname, base, pc, "", label, size)) {
            return start;
        }
        std::snprintf(label, size, "%s+0x%" PRIxPTR, fileNameOf(info.dli_fname), callSite(pc) - base);
        return pc;
    }
    if (known) {
        if (const void* start = functionFromFile(noted.path, noted.base, pc, ", unloaded", label, size)) {
            return start;
        }
        std::snprintf(label, size, "%s+0x%" PRIxPTR " (unloaded)", fileNameOf(noted.path), callSite(pc) - noted.base);
    } else {
        std::snprintf(label, size, "%p", pc);
    }
    return pc;
}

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

// The module files that libdw opened stay open for the rest of the process.
void endFrameNames() {}

void printFrameLegend(std::FILE* out) {
#if defined(ZEVOROREZA_HAVE_LIBDW)
    std::fprintf(out,
                 "  (each frame is a call: module+offset of the return address - 1, with the function and "
                 "file:line that the module's file names; \"unloaded\": named from the file of a module "
                 "unloaded since)\n");
#else
    std::fprintf(out,
                 "  (each frame is a call: module+offset of the return address - 1; to name one: "
                 "addr2line -f -C -i -e MODULE OFFSET)\n");
#endif
}

void printFrame(std::FILE* out, int i, void* pc, std::uint16_t module) {
    Module noted{};
    Dl_info info{};
    const bool known = moduleAt(module, noted);
    if (known && !stillLoaded(pc, noted, info)) {
        // Unloaded since (or another module in its place): as it was noted,
        // named from its file, which is still there.
        std::fprintf(out, "      #%-2d %s+0x%" PRIxPTR, i, fileNameOf(noted.path), callSite(pc) - noted.base);
        printPlace(out, noted.path, noted.base, pc, true);
        std::fprintf(out, " (unloaded)\n");
        return;
    }
    if (!known && (dladdr(pc, &info) == 0 || info.dli_fname == nullptr)) {
        std::fprintf(out, "      #%-2d %p\n", i, pc);
        return;
    }
    const char* const base = fileNameOf(info.dli_fname);
    const auto moduleBase = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    const std::uintptr_t offset = callSite(pc) - moduleBase;
    if (info.dli_sname == nullptr) {
        // A function without a dynamic symbol: named from the module's file
        // where it can be; the library's internal ones said to be its own.
        std::fprintf(out, "      #%-2d %s+0x%" PRIxPTR, i, base, offset);
        printPlace(out, info.dli_fname, moduleBase, pc, true);
        std::fprintf(out, "%s\n", moduleBase == libraryBase() ? " (zevororeza's own code)" : "");
        return;
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::fprintf(out, "      #%-2d %s(%s+0x%" PRIxPTR ") [+0x%" PRIxPTR "]", i, base,
                 status == 0 && demangled != nullptr ? demangled : info.dli_sname,
                 callSite(pc) - reinterpret_cast<std::uintptr_t>(info.dli_saddr), offset);
    std::free(demangled);
    printPlace(out, info.dli_fname, moduleBase, pc, false);
    std::fprintf(out, "\n");
}

}  // namespace zevororeza::diagnostics::internal
