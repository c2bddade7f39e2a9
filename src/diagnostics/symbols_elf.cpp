// Names and source lines of frames, read from the module's file when a
// report is printed: a frame noted while its module was loaded still
// resolves after the module is unloaded, as the file stays on disk. libdw
// (elfutils) reads the ELF symbol tables, the DWARF line tables and the
// separate debug files that build ids lead to (the -dbgsym packages'
// layout). Without it this build still prints modules and offsets.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <cxxabi.h>
#include <unistd.h>

#include "internal.h"

#if defined(ZEVOROREZA_HAVE_LIBDW)
#include <dwarf.h>
#include <elfutils/libdw.h>
#include <elfutils/libdwfl.h>
#endif

namespace zevororeza::diagnostics::internal {

#if defined(ZEVOROREZA_HAVE_LIBDW)
namespace {

// Each module file opened once, for the rest of the process: the reports of
// a run name the same few modules again and again.
struct OpenFile {
    char* path;
    Dwfl* dwfl;
    Dwfl_Module* module;  // null when the file could not be read
};

constexpr std::size_t kFiles = 64;

struct Files {
    std::mutex mutex;
    OpenFile open[kFiles] = {};
    std::size_t size = 0;
};

Files& files() {
    static Files f;
    return f;
}

// The program's own file: dladdr names it as it was started (a relative
// path, or a bare name found on PATH), which the kernel's link resolves.
bool isProgram(const char* path, char* exe, std::size_t size) {
    const ssize_t n = readlink("/proc/self/exe", exe, size - 1);
    if (n <= 0) {
        return false;
    }
    exe[n] = '\0';
    return std::strcmp(fileNameOf(exe), fileNameOf(path)) == 0;
}

Dwfl_Module* report(Dwfl* dwfl, const char* path) {
    Dwfl_Module* m = dwfl_report_offline(dwfl, fileNameOf(path), path, -1);
    char exe[4096];
    if (m == nullptr && isProgram(path, exe, sizeof exe)) {
        m = dwfl_report_offline(dwfl, fileNameOf(path), exe, -1);
    }
    dwfl_report_end(dwfl, nullptr, nullptr);
    return m;
}

constexpr int kInlineDepth = 16;

// The inlined instances at pc inside the function that holds it, outermost
// first: the DIE tree walked from parent down through the function's blocks.
void inlineChain(Dwarf_Die* parent, Dwarf_Addr pc, bool inFunction, Dwarf_Die* chain, int& n, int depth) {
    Dwarf_Die child;
    if (depth > 64 || n == kInlineDepth || dwarf_child(parent, &child) != 0) {
        return;
    }
    do {
        const int tag = dwarf_tag(&child);
        const bool function = tag == DW_TAG_subprogram || tag == DW_TAG_lexical_block;
        if ((tag == DW_TAG_inlined_subroutine && inFunction) || function) {
            if (dwarf_haspc(&child, pc) == 1) {
                if (tag == DW_TAG_inlined_subroutine) {
                    chain[n++] = child;
                }
                inlineChain(&child, pc, true, chain, n, depth + 1);
                return;
            }
        } else if (tag == DW_TAG_namespace || tag == DW_TAG_class_type || tag == DW_TAG_structure_type) {
            const int before = n;
            inlineChain(&child, pc, inFunction, chain, n, depth + 1);
            if (n != before) {
                return;
            }
        }
    } while (dwarf_siblingof(&child, &child) == 0);
}

bool callSiteOf(Dwarf_Die* cu, Dwarf_Die& inlined, SourcePlace& out) {
    Dwarf_Attribute fileAttr;
    Dwarf_Attribute lineAttr;
    Dwarf_Word file = 0;
    Dwarf_Word line = 0;
    Dwarf_Files* files = nullptr;
    std::size_t fileCount = 0;
    if (dwarf_attr(&inlined, DW_AT_call_file, &fileAttr) == nullptr ||
        dwarf_attr(&inlined, DW_AT_call_line, &lineAttr) == nullptr || dwarf_formudata(&fileAttr, &file) != 0 ||
        dwarf_formudata(&lineAttr, &line) != 0 || dwarf_getsrcfiles(cu, &files, &fileCount) != 0 || file >= fileCount) {
        return false;
    }
    const char* const name = dwarf_filesrc(files, file, nullptr, nullptr);
    if (name == nullptr) {
        return false;
    }
    std::snprintf(out.file, sizeof out.file, "%s", name);
    out.line = static_cast<int>(line);
    return true;
}

// Where the outermost of the functions inlined at address was called: the
// line in the function the symbol names, rather than in the header whose
// inline code the address holds (the count's AddRef inlined into a
// plugin's function, for one). Unchanged when nothing was inlined there.
void lineInFunction(Dwfl_Module* m, GElf_Addr address, SourcePlace& out) {
    Dwarf_Addr cuBias = 0;
    Dwarf_Die* const cu = dwfl_module_addrdie(m, address, &cuBias);
    Dwarf_Die chain[kInlineDepth];
    int n = 0;
    if (cu != nullptr) {
        inlineChain(cu, address - cuBias, false, chain, n, 0);
    }
    SourcePlace call = out;
    if (n > 0 && callSiteOf(cu, chain[0], call)) {
        out = call;
    }
}

const Dwfl_Callbacks kCallbacks = {
    dwfl_build_id_find_elf,
    dwfl_standard_find_debuginfo,
    dwfl_offline_section_address,
    nullptr,
};

// Under the mutex.
Dwfl_Module* moduleOfFile(const char* path) {
    Files& f = files();
    for (std::size_t i = 0; i < f.size; ++i) {
        if (std::strcmp(f.open[i].path, path) == 0) {
            return f.open[i].module;
        }
    }
    if (f.size == kFiles) {
        return nullptr;
    }
    char* const copy = static_cast<char*>(std::malloc(std::strlen(path) + 1));
    Dwfl* const dwfl = copy != nullptr ? dwfl_begin(&kCallbacks) : nullptr;
    if (dwfl == nullptr) {
        std::free(copy);
        return nullptr;
    }
    std::strcpy(copy, path);
    f.open[f.size++] = OpenFile{copy, dwfl, report(dwfl, path)};
    return f.open[f.size - 1].module;
}

}  // namespace

bool describeAddress(const char* path, std::uintptr_t vaddr, SourcePlace& out) {
    out = SourcePlace{};
    if (path == nullptr || path[0] == '\0') {
        return false;
    }
    const std::lock_guard<std::mutex> lock(files().mutex);
    Dwfl_Module* const m = moduleOfFile(path);
    GElf_Addr bias = 0;
    if (m == nullptr || dwfl_module_getelf(m, &bias) == nullptr) {
        return false;
    }
    const GElf_Addr address = vaddr + bias;
    GElf_Off offset = 0;
    GElf_Sym sym{};
    if (const char* name = dwfl_module_addrinfo(m, address, &offset, &sym, nullptr, nullptr, nullptr)) {
        std::snprintf(out.symbol, sizeof out.symbol, "%s", name);
        int status = 0;
        char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
        std::snprintf(out.function, sizeof out.function, "%s", status == 0 && demangled != nullptr ? demangled : name);
        std::free(demangled);
        out.functionStart = static_cast<std::uintptr_t>(address - offset - bias);
        out.named = true;
    }
    Dwarf_Addr cuBias = 0;
    if (dwfl_module_addrdie(m, address, &cuBias) == nullptr) {
        return out.named;  // no compilation unit with debug information covers it
    }
    if (Dwfl_Line* line = dwfl_module_getsrc(m, address)) {
        int number = 0;
        Dwarf_Addr lineAddress = 0;
        const char* const file = dwfl_lineinfo(line, &lineAddress, &number, nullptr, nullptr, nullptr);
        // A line before the function's start is another function's.
        if (file != nullptr && (!out.named || lineAddress >= out.functionStart + bias)) {
            std::snprintf(out.file, sizeof out.file, "%s", file);
            out.line = number;
            lineInFunction(m, address, out);
        }
    }
    return out.named || out.line != 0;
}

#else

bool describeAddress(const char*, std::uintptr_t, SourcePlace& out) {
    out = SourcePlace{};
    return false;
}

#endif

}  // namespace zevororeza::diagnostics::internal
