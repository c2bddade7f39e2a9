// Stacks on Windows, each frame printed as its module's file name and the
// offset into it. The module of each frame of a history is noted when the
// event happens (nameModules), so that a frame of a DLL unloaded before the
// report still prints with its name.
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
#include <cstdlib>
#include <cstring>

#include "internal.h"
#include "module_table.h"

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

namespace {

// A module as it was loaded: its file's path, its handle (its base) and
// what tells it from another image loaded at the same address later.
struct Module {
    char* path;
    std::uintptr_t base;
    DWORD stamp;
    DWORD size;
};

// One slot remembers the entry found last: frames come in runs of one module.
using Modules = ModuleTable<Module, 1024, 1>;

Modules& modules() {
    static Modules m;
    return m;
}

const IMAGE_NT_HEADERS* headersOf(HMODULE module) {
    const auto* base = reinterpret_cast<const unsigned char*>(module);
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
}

HMODULE moduleOf(const void* pc) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(pc), &module)) {
        return nullptr;
    }
    return module;
}

// The entry of this loaded module, added when new.
std::uint16_t entryOf(HMODULE module) {
    const IMAGE_NT_HEADERS* const nt = headersOf(module);
    const auto base = reinterpret_cast<std::uintptr_t>(module);
    const DWORD stamp = nt->FileHeader.TimeDateStamp;
    const DWORD size = nt->OptionalHeader.SizeOfImage;
    const auto same = [&](const Module& e) { return e.base == base && e.stamp == stamp && e.size == size; };
    return modules().findOrAdd(0, same, [&](Module& e) {
        char path[MAX_PATH] = "?";
        GetModuleFileNameA(module, path, sizeof path);
        char* copy = static_cast<char*>(std::malloc(std::strlen(path) + 1));
        if (copy == nullptr) {
            return false;
        }
        std::strcpy(copy, path);
        e = Module{copy, base, stamp, size};
        return true;
    });
}

bool moduleAt(std::uint16_t index, Module& out) { return modules().at(index, out); }

// The module of pc as it is now: named, or "?" at offset pc.
void moduleNow(const void* pc, char* name, std::size_t size, std::uintptr_t& base) {
    const HMODULE module = moduleOf(pc);
    char path[MAX_PATH] = "?";
    if (module != nullptr) {
        GetModuleFileNameA(module, path, sizeof path);
    }
    const char* file = std::strrchr(path, '\\');
    std::snprintf(name, size, "%s", file != nullptr ? file + 1 : path);
    base = reinterpret_cast<std::uintptr_t>(module);
}

}  // namespace

void nameModules(void* const* frames, int n, std::uint16_t* out) {
    for (int i = 0; i < n; ++i) {
        const HMODULE module = moduleOf(frames[i]);
        out[i] = module != nullptr ? entryOf(module) : kNoModule;
    }
}

bool inLibrary(void* pc, std::uint16_t module) {
    static const auto library = reinterpret_cast<std::uintptr_t>(moduleOf(reinterpret_cast<const void*>(&nameModules)));
    Module noted{};
    if (moduleAt(module, noted)) {
        return noted.base == library;
    }
    return reinterpret_cast<std::uintptr_t>(moduleOf(pc)) == library;
}

namespace {

// A frame's pc is the return address: the call it made ends just before.
std::uintptr_t callSite(void* pc) {
    const auto p = reinterpret_cast<std::uintptr_t>(pc);
    return p != 0 ? p - 1 : 0;
}

// The exported function of an image (mapped as an image at base) that
// starts nearest below rva, and rva's offset into it; false when none does.
bool nearestExport(const unsigned char* base, std::uintptr_t rva, char* name, std::size_t size,
                   std::uintptr_t& offset) {
    const IMAGE_NT_HEADERS* const nt = headersOf(reinterpret_cast<HMODULE>(const_cast<unsigned char*>(base)));
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (dir.VirtualAddress == 0 || dir.Size == 0) {
        return false;
    }
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    const auto* functions = reinterpret_cast<const DWORD*>(base + exports->AddressOfFunctions);
    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    const auto* ordinals = reinterpret_cast<const WORD*>(base + exports->AddressOfNameOrdinals);
    DWORD best = 0;
    const char* bestName = nullptr;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        const DWORD at = functions[ordinals[i]];
        const bool forwarder = at >= dir.VirtualAddress && at < dir.VirtualAddress + dir.Size;
        if (!forwarder && at <= rva && at >= best) {
            best = at;
            bestName = reinterpret_cast<const char*>(base + names[i]);
        }
    }
    if (bestName == nullptr) {
        return false;
    }
    std::snprintf(name, size, "%s", bestName);
    offset = rva - best;
    return true;
}

// The nearest export below the call site at rva in the module's file, read
// from the loaded image, or from the file mapped as data when the module is
// no longer loaded (so an unloaded DLL's frames are named too).
bool exportOf(const Module& m, bool loaded, std::uintptr_t rva, char* name, std::size_t size, std::uintptr_t& offset) {
    if (loaded) {
        return nearestExport(reinterpret_cast<const unsigned char*>(m.base), rva, name, size, offset);
    }
    const HMODULE file = LoadLibraryExA(m.path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (file == nullptr) {
        return false;
    }
    // The handle of a data file carries flags in its low bits.
    const auto* base =
        reinterpret_cast<const unsigned char*>(reinterpret_cast<std::uintptr_t>(file) & ~std::uintptr_t{3});
    const bool found =
        headersOf(reinterpret_cast<HMODULE>(const_cast<unsigned char*>(base)))->FileHeader.TimeDateStamp == m.stamp &&
        nearestExport(base, rva, name, size, offset);
    FreeLibrary(file);
    return found;
}

// Whether the image noted at m is still the one loaded there.
bool stillLoaded(const void* pc, const Module& m) {
    const HMODULE now = moduleOf(pc);
    return now != nullptr && reinterpret_cast<std::uintptr_t>(now) == m.base &&
           headersOf(now)->FileHeader.TimeDateStamp == m.stamp && headersOf(now)->OptionalHeader.SizeOfImage == m.size;
}

}  // namespace

// A site is its pc; its label the module and the offset of the call, and
// the nearest exported function before it where the export table has one.
const void* siteOf(void* pc, std::uint16_t module, char* label, std::size_t size) {
    Module noted{};
    if (!moduleAt(module, noted)) {
        const HMODULE now = moduleOf(pc);
        if (now == nullptr) {
            std::snprintf(label, size, "%p", pc);
            return pc;
        }
        module = entryOf(now);
        if (!moduleAt(module, noted)) {
            char name[MAX_PATH];
            std::uintptr_t base = 0;
            moduleNow(pc, name, sizeof name, base);
            std::snprintf(label, size, "%s+0x%" PRIxPTR, name, callSite(pc) - base);
            return pc;
        }
    }
    const bool loaded = stillLoaded(pc, noted);
    const std::uintptr_t rva = callSite(pc) - noted.base;
    int n = std::snprintf(label, size, "%s+0x%" PRIxPTR, fileNameOf(noted.path), rva);
    char function[256];
    std::uintptr_t offset = 0;
    if (n > 0 && static_cast<std::size_t>(n) < size &&
        exportOf(noted, loaded, rva, function, sizeof function, offset)) {
        n += std::snprintf(label + n, size - static_cast<std::size_t>(n), " in %s+0x%" PRIxPTR, function, offset);
    }
    if (n > 0 && static_cast<std::size_t>(n) < size && !loaded) {
        std::snprintf(label + n, size - static_cast<std::size_t>(n), " (unloaded)");
    }
    return pc;
}

void printFrameLegend(std::FILE* out) {
    std::fprintf(out,
                 "  (each frame is a call: module+offset of the return address - 1, and the nearest exported "
                 "function before it; to find its line: addr2line -f -C -i -e MODULE 0xADDRESS, the "
                 "address being the offset plus the ImageBase that objdump -p MODULE shows)\n");
}

void printFrame(std::FILE* out, int i, void* pc, std::uint16_t module) {
    char label[MAX_PATH + 32];
    siteOf(pc, module, label, sizeof label);
    std::fprintf(out, "      #%-2d %s\n", i, label);
}

}  // namespace zevororeza::diagnostics::internal
