// Stacks on Windows, each frame printed as its module's file name and the
// offset into it. The module of each frame of a history is noted when the
// event happens (nameModules), so that a frame of a DLL unloaded before the
// report still prints with its name. When the report is printed, DbgHelp
// names the function and source line from the module's debug information
// (PDB or CodeView; DWARF too in Wine's DbgHelp, up to version 4), and
// where it names nothing, the module's export table its nearest export.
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
#include <mutex>

#include "internal.h"
#include "module_table.h"

#include <windows.h>
// (after windows.h, which it needs)
#include <dbghelp.h>

// GCC's and Clang's export names are mangled the Itanium way.
#if defined(__GNUC__) && __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define ZEVOROREZA_DEMANGLE 1
#endif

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
// what tells it from another image loaded at the same address later: its
// link time, its size and the name it exports under (a DLL built beside it
// from the same sources has the first two alike).
struct Module {
    char* path;
    std::uintptr_t base;
    DWORD stamp;
    DWORD size;
    std::uint32_t name;  // a hash of the export directory's name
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

// A hash (FNV-1a) of the name of the image's export directory, 0 for none:
// read from the image in memory, without the loader's lock.
std::uint32_t exportNameOf(HMODULE module) {
    const auto* base = reinterpret_cast<const unsigned char*>(module);
    const IMAGE_DATA_DIRECTORY& dir = headersOf(module)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (dir.VirtualAddress == 0 || dir.Size == 0) {
        return 0;
    }
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    std::uint32_t hash = 2166136261u;
    for (const char* c = reinterpret_cast<const char*>(base + exports->Name); exports->Name != 0 && *c != '\0'; ++c) {
        hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
    }
    return hash;
}

// Whether the image loaded at module is the one noted as m.
bool isNoted(HMODULE module, const Module& m) {
    const IMAGE_NT_HEADERS* const nt = headersOf(module);
    return reinterpret_cast<std::uintptr_t>(module) == m.base && nt->FileHeader.TimeDateStamp == m.stamp &&
           nt->OptionalHeader.SizeOfImage == m.size && exportNameOf(module) == m.name;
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
    const auto same = [&](const Module& e) { return isNoted(module, e); };
    return modules().findOrAdd(0, same, [&](Module& e) {
        char path[MAX_PATH] = "?";
        GetModuleFileNameA(module, path, sizeof path);
        char* copy = static_cast<char*>(std::malloc(std::strlen(path) + 1));
        if (copy == nullptr) {
            return false;
        }
        std::strcpy(copy, path);
        const IMAGE_NT_HEADERS* const nt = headersOf(module);
        e = Module{copy, reinterpret_cast<std::uintptr_t>(module), nt->FileHeader.TimeDateStamp,
                   nt->OptionalHeader.SizeOfImage, exportNameOf(module)};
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

namespace {

// A frame's pc is the return address: the call it made ends just before.
std::uintptr_t callSite(void* pc) {
    const auto p = reinterpret_cast<std::uintptr_t>(pc);
    return p != 0 ? p - 1 : 0;
}

// Whether no function starts between the export at start and rva: the
// image's function table (x64 unwind data) knows where each function
// begins, so a frame of an unexported function is not named after the
// export before it. Without a table (i686) the export is taken as it is.
bool sameFunction(const unsigned char* base, const IMAGE_NT_HEADERS* nt, DWORD start, std::uintptr_t rva) {
#if defined(_WIN64)
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXCEPTION];
    const auto* table = reinterpret_cast<const RUNTIME_FUNCTION*>(base + dir.VirtualAddress);
    std::size_t low = 0;
    std::size_t high = dir.VirtualAddress == 0 ? 0 : dir.Size / sizeof *table;
    while (low < high) {  // the entries are sorted by their start
        const std::size_t mid = low + (high - low) / 2;
        if (rva < table[mid].BeginAddress) {
            high = mid;
        } else if (rva >= table[mid].EndAddress) {
            low = mid + 1;
        } else {
            return table[mid].BeginAddress <= start;
        }
    }
    return true;  // a leaf function has no entry: nothing says otherwise
#else
    static_cast<void>(base);
    static_cast<void>(nt);
    static_cast<void>(start);
    static_cast<void>(rva);
    return true;
#endif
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
    if (bestName == nullptr || !sameFunction(base, nt, best, rva)) {
        return false;
    }
#if defined(ZEVOROREZA_DEMANGLE)
    int status = 0;
    char* const demangled = abi::__cxa_demangle(bestName, nullptr, nullptr, &status);
    std::snprintf(name, size, "%s", status == 0 && demangled != nullptr ? demangled : bestName);
    std::free(demangled);
#else
    std::snprintf(name, size, "%s", bestName);
#endif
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
    return now != nullptr && isNoted(now, m);
}

// -- names and lines from the modules' debug information (DbgHelp) ------------

// What a module's debug information says of a call site.
struct Named {
    char function[256];
    char file[MAX_PATH];
    DWORD line;  // 0 when no line table covers it
    std::uintptr_t start;  // the function's, in the process as the module was loaded
};

constexpr std::size_t kSessionModules = 64;

// What follows a path's last separator, either one (Wine's DbgHelp names
// some files with Unix separators).
const char* lastPart(const char* path) {
    const char* part = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/') {
            part = p + 1;
        }
    }
    return part;
}

// DbgHelp's inline frames (version 6.2 and later), which the MinGW headers
// do not declare: found in the DLL, null where it has none.
struct InlineApi {
    DWORD(WINAPI* depth)(HANDLE, DWORD64) = nullptr;
    BOOL(WINAPI* query)(HANDLE, DWORD64, DWORD, DWORD64, DWORD64, LPDWORD, LPDWORD) = nullptr;
    BOOL(WINAPI* line)(HANDLE, DWORD64, ULONG, DWORD64, PDWORD, PIMAGEHLP_LINE64) = nullptr;
};

template <class F>
void dbghelpEntry(HMODULE dll, const char* name, F& out) {
    // (through void (*)(), which converts to any function type without a warning)
    const auto entry = reinterpret_cast<void (*)()>(dll != nullptr ? GetProcAddress(dll, name) : nullptr);
    out = reinterpret_cast<F>(entry);
}

InlineApi inlineApiOf(HMODULE dll) {
    InlineApi api;
    dbghelpEntry(dll, "SymAddrIncludeInlineTrace", api.depth);
    dbghelpEntry(dll, "SymQueryInlineTrace", api.query);
    dbghelpEntry(dll, "SymGetLineFromInlineContext", api.line);
    if (api.depth == nullptr || api.query == nullptr || api.line == nullptr) {
        return InlineApi{};
    }
    return api;
}

struct Session;
Session& session();

// DbgHelp is set up at a report's first lookup and cleaned up when the
// report ends (endFrameNames). Each module is loaded into it from its file,
// at the base it had when its frames were noted, so that a DLL unloaded
// since is read from disk, and an image loaded at its address later is not
// read for it. DbgHelp is not thread-safe: one lookup at a time, under the
// session's mutex. The session's handle is its own address, which DbgHelp
// takes when it is not to read the process, so that a program's own use of
// DbgHelp for its process is left alone; the options, which are the
// process's, are put back.
//
// A fault inside DbgHelp (Wine 8's reads a DWARF function without a name
// through a null pointer) ends the lookup instead of the process: a
// vectored handler, there while a report names its frames, jumps back out
// of the lookup that faulted; DbgHelp, in a state unknown since, is not
// called again by this process, and the frames are named by the export
// tables.
struct Session {
    struct Loaded {
        std::uint16_t module;
        DWORD64 base;
        bool usable;
    };
    std::mutex mutex;
    bool begun = false;
    bool open = false;
    DWORD options = 0;
    Loaded loaded[kSessionModules] = {};
    std::size_t size = 0;
    InlineApi inlineApi;
    bool broken = false;  // DbgHelp faulted: not called again
    bool guarded = false;  // a lookup runs on guardedThread
    DWORD guardedThread = 0;
    void* escape[5] = {};  // where a fault in it resumes (__builtin_setjmp)
    PVOID handler = nullptr;

    HANDLE handle() { return static_cast<HANDLE>(this); }

    static LONG CALLBACK onFault(EXCEPTION_POINTERS* e) {
        Session& s = session();
        switch (e->ExceptionRecord->ExceptionCode) {
        case EXCEPTION_ACCESS_VIOLATION:
        case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
        case EXCEPTION_DATATYPE_MISALIGNMENT:
        case EXCEPTION_ILLEGAL_INSTRUCTION:
        case EXCEPTION_IN_PAGE_ERROR:
        case EXCEPTION_INT_DIVIDE_BY_ZERO:
        case EXCEPTION_PRIV_INSTRUCTION:
            break;
        default:
            return EXCEPTION_CONTINUE_SEARCH;
        }
        if (!s.guarded || s.guardedThread != GetCurrentThreadId()) {
            return EXCEPTION_CONTINUE_SEARCH;
        }
#if defined(__GNUC__)
        __builtin_longjmp(s.escape, 1);
#else
        return EXCEPTION_CONTINUE_SEARCH;
#endif
    }

    // Under the mutex: the first call of a report initialises DbgHelp.
    bool begin() {
        if (!begun && !broken) {
            begun = true;
#if defined(__GNUC__)
            handler = AddVectoredExceptionHandler(1, onFault);
#endif
            options = SymGetOptions();
            SymSetOptions(SYMOPT_LOAD_LINES | SYMOPT_UNDNAME | SYMOPT_DEFERRED_LOADS | SYMOPT_FAIL_CRITICAL_ERRORS |
                          SYMOPT_NO_PROMPTS);
            open = SymInitialize(handle(), nullptr, FALSE) != FALSE;
            inlineApi = inlineApiOf(GetModuleHandleA("dbghelp.dll"));
            if (!open) {
                SymSetOptions(options);
            }
        }
        return open && !broken;
    }

    void end() {
        if (open && !broken) {
            SymCleanup(handle());
        }
        if (open) {
            SymSetOptions(options);
        }
        if (handler != nullptr) {
            RemoveVectoredExceptionHandler(handler);
            handler = nullptr;
        }
        begun = open = false;
        size = 0;
    }

    // Whether the module noted as entry index is loaded into DbgHelp and is
    // the image noted (its file may have been rebuilt since).
    bool load(std::uint16_t index, const Module& m) {
        for (std::size_t i = 0; i < size; ++i) {
            if (loaded[i].module == index) {
                return loaded[i].usable;
            }
        }
        // Another image noted at the same base (a DLL loaded where an
        // unloaded one was): its symbols make way, DbgHelp holds one image
        // at an address.
        for (std::size_t i = 0; i < size; ++i) {
            if (loaded[i].base == m.base) {
                if (loaded[i].usable) {
                    SymUnloadModule64(handle(), loaded[i].base);
                }
                loaded[i] = loaded[--size];
                break;
            }
        }
        if (size == kSessionModules) {
            if (loaded[size - 1].usable) {
                SymUnloadModule64(handle(), loaded[size - 1].base);
            }
            --size;
        }
        const DWORD64 base = SymLoadModuleEx(handle(), nullptr, m.path, nullptr, m.base, m.size, nullptr, 0);
        IMAGEHLP_MODULE64 info{};
        info.SizeOfStruct = sizeof info;
        bool usable = base == m.base && SymGetModuleInfo64(handle(), base, &info) != FALSE;
        if (usable && info.TimeDateStamp != m.stamp) {
            SymUnloadModule64(handle(), base);
            usable = false;
        }
        loaded[size++] = Loaded{index, m.base, usable};
        return usable;
    }

    // The source line of the call at address in the function out names.
    // Where the call is in code inlined there (a handle's AddRef), the line
    // is that of the function's own statement, as on ELF platforms: the
    // line table walked back from the inlined code to the function's last
    // line before it, the statement the inlined code is part of. (Wine's
    // DbgHelp gives the function's inline context the function's last line
    // outside the inlined code, often its first line in GCC's optimised
    // code.) That context's line where the walk finds none.
    void lineOf(std::uintptr_t address, Named& out) {
        out.file[0] = '\0';
        out.line = 0;
        IMAGEHLP_LINE64 line{};
        line.SizeOfStruct = sizeof line;
        DWORD column = 0;
        const DWORD inlined = inlineApi.depth != nullptr ? inlineApi.depth(handle(), address) : 0;
        DWORD context = 0;
        DWORD frame = 0;
        if (inlined == 0 || inlineApi.query(handle(), address, 0, address, address, &context, &frame) == FALSE) {
            if (SymGetLineFromAddr64(handle(), address, &column, &line) != FALSE && line.FileName != nullptr) {
                keep(line, out);
            }
            return;
        }
        if (inlineApi.line(handle(), address, context + inlined, 0, &column, &line) == FALSE ||
            line.FileName == nullptr) {
            return;
        }
        keep(line, out);
        IMAGEHLP_LINE64 first{};
        first.SizeOfStruct = sizeof first;
        if (SymGetLineFromAddr64(handle(), out.start, &column, &first) == FALSE ||
            inlineApi.line(handle(), address, context, 0, &column, &line) == FALSE) {
            return;
        }
        for (int step = 0; step < 64 && SymGetLinePrev64(handle(), &line) != FALSE && line.Address >= out.start;
             ++step) {
            // (the function's first line: where GCC marks code moved to its start)
            if (line.FileName != nullptr && line.LineNumber != first.LineNumber &&
                std::strcmp(lastPart(line.FileName), lastPart(out.file)) == 0) {
                out.line = line.LineNumber;
                return;
            }
        }
    }

    // DbgHelp's file name points into its own buffer, which its next call reuses.
    static void keep(const IMAGEHLP_LINE64& line, Named& out) {
        std::snprintf(out.file, sizeof out.file, "%s", line.FileName);
        out.line = line.LineNumber;
    }

    // The function that holds the call site at address, by the debug
    // information of the module noted as entry index; false when it has none.
    // A symbol without an extent (an export DbgHelp found) names nothing here.
    bool name(std::uint16_t index, const Module& m, std::uintptr_t address, Named& out) {
        const std::lock_guard<std::mutex> lock(mutex);
        return begin() && guardedLookup(index, m, address, out);
    }

    bool guardedLookup(std::uint16_t index, const Module& m, std::uintptr_t address, Named& out) {
#if defined(__GNUC__)
        if (__builtin_setjmp(escape) != 0) {
            guarded = false;
            broken = true;
            return false;
        }
#endif
        guardedThread = GetCurrentThreadId();
        guarded = true;
        const bool found = load(index, m) && lookup(address, out);
        guarded = false;
        return found;
    }

    bool lookup(std::uintptr_t address, Named& out) {
        alignas(SYMBOL_INFO) char buffer[sizeof(SYMBOL_INFO) + sizeof out.function];
        auto* const symbol = reinterpret_cast<SYMBOL_INFO*>(buffer);
        std::memset(buffer, 0, sizeof buffer);
        symbol->SizeOfStruct = sizeof(SYMBOL_INFO);
        symbol->MaxNameLen = sizeof out.function - 1;
        DWORD64 displacement = 0;
        if (SymFromAddr(handle(), address, &displacement, symbol) == FALSE || symbol->Size == 0 ||
            address < symbol->Address || address - symbol->Address >= symbol->Size || symbol->Name[0] == '\0') {
            return false;
        }
        std::snprintf(out.function, sizeof out.function, "%s", symbol->Name);
        out.start = static_cast<std::uintptr_t>(symbol->Address);
        lineOf(address, out);
        return true;
    }
};

Session& session() {
    static Session s;
    return s;
}

// What is known of a frame: its module as noted, the call site's offset in
// it, and its function from the debug information or else the nearest export.
struct Frame {
    Module noted;
    bool known;  // false: the pc is in no module, or the table is full
    bool loaded;
    std::uintptr_t rva;
    bool named;  // by the debug information: named
    Named place;
    bool exported;  // by the export table: function and offset
    char function[256];
    std::uintptr_t offset;
};

void describe(void* pc, std::uint16_t module, Frame& f) {
    f.known = f.named = f.exported = false;
    if (!moduleAt(module, f.noted)) {
        const HMODULE now = moduleOf(pc);
        module = now != nullptr ? entryOf(now) : kNoModule;
        if (!moduleAt(module, f.noted)) {
            return;
        }
    }
    f.known = true;
    f.loaded = stillLoaded(pc, f.noted);
    f.rva = callSite(pc) - f.noted.base;
    f.named = session().name(module, f.noted, callSite(pc), f.place);
    if (!f.named) {
        f.exported = exportOf(f.noted, f.loaded, f.rva, f.function, sizeof f.function, f.offset);
    }
}

// Whether a source file is one of the library's headers: in a directory
// zevororeza of a directory include (the source tree's, the build tree's,
// an installed prefix's).
bool isLibraryHeader(const char* path) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    for (const char* p = path; *p != '\0'; ++p) {
        if ((p == path || separator(p[-1])) && std::strncmp(p, "include", 7) == 0 && separator(p[7]) &&
            std::strncmp(p + 8, "zevororeza", 10) == 0 && separator(p[18])) {
            return true;
        }
    }
    return false;
}

// A frame in no module noted: named as the loader names it now, or the pc.
void printUnknown(char* label, std::size_t size, void* pc) {
    if (moduleOf(pc) == nullptr) {
        std::snprintf(label, size, "%p", pc);
        return;
    }
    char name[MAX_PATH];
    std::uintptr_t base = 0;
    moduleNow(pc, name, sizeof name, base);
    std::snprintf(label, size, "%s+0x%" PRIxPTR, name, callSite(pc) - base);
}

}  // namespace

void endFrameNames() {
    Session& s = session();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.end();
}

namespace {

bool dbghelpBroken() {
    Session& s = session();
    const std::lock_guard<std::mutex> lock(s.mutex);
    return s.broken;
}

}  // namespace

// The library's code is its own module's, and the inline functions of its
// headers that a module compiled out of line (a handle's): their file, as
// the debug information names it, is one of the library's headers.
bool inLibrary(void* pc, std::uint16_t module) {
    static const auto library = reinterpret_cast<std::uintptr_t>(moduleOf(reinterpret_cast<const void*>(&nameModules)));
    Module noted{};
    if (moduleAt(module, noted) ? noted.base == library : reinterpret_cast<std::uintptr_t>(moduleOf(pc)) == library) {
        return true;
    }
    Frame f;
    describe(pc, module, f);
    return f.known && f.noted.base != library && f.named && isLibraryHeader(f.place.file);
}

// A site is the function that the debug information names, labelled as on
// ELF platforms; else its pc, labelled as its frame: the module and the
// offset of the call, and the nearest exported function before it.
const void* siteOf(void* pc, std::uint16_t module, char* label, std::size_t size) {
    Frame f;
    describe(pc, module, f);
    if (!f.known) {
        printUnknown(label, size, pc);
        return pc;
    }
    const char* const unloaded = f.loaded ? "" : ", unloaded";
    if (f.named) {
        std::snprintf(label, size, "%s (%s%s)", f.place.function, fileNameOf(f.noted.path), unloaded);
        return reinterpret_cast<const void*>(f.place.start);
    }
    if (f.exported) {
        std::snprintf(label, size, "%s+0x%" PRIxPTR " in %s+0x%" PRIxPTR "%s", fileNameOf(f.noted.path), f.rva,
                      f.function, f.offset, f.loaded ? "" : " (unloaded)");
    } else {
        std::snprintf(label, size, "%s+0x%" PRIxPTR "%s", fileNameOf(f.noted.path), f.rva,
                      f.loaded ? "" : " (unloaded)");
    }
    return pc;
}

void printFrameLegend(std::FILE* out) {
    std::fprintf(out,
                 "  (each frame is a call: module+offset of the return address - 1, with the function and "
                 "file:line that the module's debug information names (DbgHelp), else the nearest exported "
                 "function before it; \"unloaded\": named from the file of a module unloaded since; for a "
                 "frame without a line: addr2line -f -C -i -e MODULE 0xADDRESS, the address being the offset "
                 "plus the ImageBase that objdump -p MODULE shows)\n");
    if (dbghelpBroken()) {
        std::fprintf(out,
                     "  (DbgHelp faulted reading a module's debug information: frames are named from the export "
                     "tables since)\n");
    }
}

// As on ELF platforms: "module+0xoffset in function at file:line", what
// is known of it.
void printFrame(std::FILE* out, int i, void* pc, std::uint16_t module) {
    Frame f;
    describe(pc, module, f);
    if (!f.known) {
        char label[MAX_PATH + 32];
        printUnknown(label, sizeof label, pc);
        std::fprintf(out, "      #%-2d %s\n", i, label);
        return;
    }
    std::fprintf(out, "      #%-2d %s+0x%" PRIxPTR, i, fileNameOf(f.noted.path), f.rva);
    if (f.named) {
        std::fprintf(out, " in %s", f.place.function);
        if (f.place.line != 0) {
            std::fprintf(out, " at %s:%lu", f.place.file, static_cast<unsigned long>(f.place.line));
        }
    } else if (f.exported) {
        std::fprintf(out, " in %s+0x%" PRIxPTR, f.function, f.offset);
    }
    std::fprintf(out, "%s\n", f.loaded ? "" : " (unloaded)");
}

}  // namespace zevororeza::diagnostics::internal
