// The graph of live objects: what each counted object references (its
// interface references, the handles of its fields, a collection's elements),
// and the modules that the referenced objects' code lives in. Read at
// quiescent moments only (exit, before an unload): the walk reads records and
// collections without their owners' cooperation, so a thread that changes one
// meanwhile races with it.
#pragma once

#include <cstddef>
#include <cstdio>

#include "internal.h"

namespace zevororeza::diagnostics::internal {

// -- references (graph.cpp) ------------------------------------------------------

// Told each reference an object holds: the field ("m_sp1"; empty for a
// collection's element) with its subscript ("[3]", "[\"key\"]"; empty for a
// single field), and the object referenced, never null.
class ReferenceSink {
public:
    virtual void reference(const char* field, const char* subscript, const IUnknown* target) = 0;

protected:
    ~ReferenceSink() = default;
};

using VisitReferences = void (*)(const CZL_ParamImpl& object, ReferenceSink& sink);

// The visitor of class cls; null for a class that holds no references.
VisitReferences visitorOf(std::uint16_t cls);

// The reports of the exit (graph_report.cpp): references to unloaded modules and the cycles
// when objects are still alive, and the graph file ZEVOROREZA_GRAPH names.
void graphAtExit(std::FILE* out);

// -- the graph file (graph_file_posix.cpp, graph_file_windows.cpp) --------------------

// The file at path, created or emptied, to write the graph to: a regular
// file only. A symbolic link is not followed (its target may be anyone's
// file), and a FIFO or a device is refused without waiting on it (its open
// or its writes could hold the process, and the graph's lock, for ever).
// Null, with the reason in reason, when it cannot be had.
std::FILE* openGraphFile(const char* path, char* reason, std::size_t size);

// -- modules (module_posix.cpp, module_windows.cpp) -----------------------------------

struct Module {
    const void* base;  // where it is loaded: the same for every address in it
    char path[512];
};

// The module loaded at address (code or data); false when none is there: it
// was unloaded, or the address is not in a module's image.
bool moduleOf(const void* address, Module& module);
// The file name of a module's path, without its directories.
const char* fileName(const char* path);

}  // namespace zevororeza::diagnostics::internal
