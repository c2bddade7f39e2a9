// What the sources of the diagnostics build share among themselves: the
// class table and its statistics, the settings, the stacks, the history, the
// registry of live objects with the quarantine, and the traps. The library's
// other sources see only hooks_for_core.h.
//
// Only this build compiles these sources. Their bookkeeping allocates with
// malloc, never with operator new, so a module that watches or fails
// operator new sees the library's own allocations only; and it keeps to
// atomics and small locks:
//   - statistics: three atomic counters and a peak per class;
//   - the registry of live objects (class, history): sharded hash tables,
//     one mutex per shard;
//   - the quarantine of destroyed objects: a ring under one mutex;
//   - history entries: held in their object's registry slot, bounded by one
//     atomic budget for the whole process.
// AddRef and Release take no lock unless the history is on. Every table is
// constant-initialised: ready before any static constructor runs.
#pragma once

#include <zevororeza/core/diagnostics.h>
#include <zevororeza/core/param_impl.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <typeinfo>

#include <zevororeza/zevororeza.h>

#include "hooks_for_core.h"

namespace zevororeza::diagnostics::internal {

using detail::kUnknownClass;

// -- the counted classes and their statistics (class_table.cpp) ----------------

// Every counted class, in the order of zevororeza::classes::Counted: its
// index there is its class in this build, and its name is the one the
// headers give it.
#define ZEVOROREZA_CLASS_NAME_(C) #C,
#define ZEVOROREZA_LIST_NAME_(E) #E "List",
#define ZEVOROREZA_VECTOR_NAME_(E) #E "Vector",
constexpr const char* kClassNames[] = {
    ZEVOROREZA_STRING_CONTAINERS(ZEVOROREZA_CLASS_NAME_) ZEVOROREZA_EACH_LIST(ZEVOROREZA_LIST_NAME_)
        ZEVOROREZA_EACH_VECTOR(ZEVOROREZA_VECTOR_NAME_) ZEVOROREZA_EACH_RECORD(ZEVOROREZA_CLASS_NAME_)};
#undef ZEVOROREZA_CLASS_NAME_
#undef ZEVOROREZA_LIST_NAME_
#undef ZEVOROREZA_VECTOR_NAME_

using CountedClasses = zevororeza::classes::Counted;
constexpr std::size_t kClassCount = CountedClasses::size;
static_assert(sizeof kClassNames / sizeof kClassNames[0] == kClassCount, "a name for every counted class");
static_assert(kClassCount < kUnknownClass,
              "a class is a 16-bit index into kClassNames, and kUnknownClass must stay out of their range");

// A type's name as the library's users know it: "CGroupData", and
// "CGroupDataList" for ListCollection<CGroupData>. Written into out (truncated).
void readableTypeName(const std::type_info& type, char* out, std::size_t size);
// The collection templates are named as the library names their
// instantiations: ListCollection<CGroupData> is CGroupDataList.
void counterpartName(char* name, std::size_t size);
// The class of this name; kUnknownClass for none.
std::uint16_t indexOfName(const char* name) noexcept;
// The name of class cls; null for kUnknownClass.
const char* className(std::uint16_t cls);

void countCreated(std::uint16_t cls) noexcept;
void countDestroyed(std::uint16_t cls) noexcept;
// Live objects of every class.
std::size_t aliveTotal();

// -- settings from the environment (settings.cpp) -------------------------------

struct Settings {
    bool traced[kClassCount] = {};
    bool traceAll = false;
    bool historyOn = false;
    std::uint64_t historyLimit = 100000;
    std::size_t quarantine = 1024;
    bool leakExitCodeSet = false;
    int leakExitCode = 0;  // the exit status when counted objects are alive at exit
};

// The largest values the numeric settings take.
constexpr std::uint64_t kMaxHistoryLimit = 0xFFFFFFFFu;
constexpr std::uint64_t kMaxQuarantine = 1000000;

// Read once, at the first call.
const Settings& settings();

// Writes text that came from outside (an environment value, a path, a name)
// in double quotes, escaped as the record printer escapes text, so that no
// control character reaches the terminal and no newline forges a line of a
// report; bytes that are not UTF-8 as \uDCxx (xx the byte). Long text is cut,
// and says so.
void printQuoted(std::FILE* out, const char* text, std::size_t length);
void printQuoted(std::FILE* out, const char* text);
bool isTraced(std::uint16_t cls);

// -- stacks (stack_posix.cpp, stack_windows.cpp) -------------------------------

constexpr int kFrames = 16;

// The caller's stack: the frames from the one that called this function,
// with the first `skip` of them left out (the hook's own, as a rule).
// Counted from this function's return address, so that a frame added by a
// sanitizer's interceptor does not shift it.
int captureStack(void** frames, int skip);
// What captureStack keeps of a raw capture all[0, n): the frames after the
// return address `from` (looked for among the first `window`, as the capture
// may hold frames of its own before it) with `skip` more left out, or, when
// `from` is not found, all but the first skip + 1; at most kFrames of them.
inline int keepCallerFrames(void* const* all, int n, const void* from, int window, int skip, void** frames) noexcept {
    int first = skip + 1;
    for (int i = 0; from != nullptr && i < n && i < window; ++i) {
        if (all[i] == from) {
            first = i + skip;
            break;
        }
    }
    int kept = 0;
    for (int i = first; i < n && kept < kFrames; ++i) {
        frames[kept++] = all[i];
    }
    return kept;
}
// The modules of a stack, named while the frames are captured: a history is
// printed at exit, when a module (a plugin) may have been unloaded. Each is an
// index into a table of the modules seen (its path and load address), cached
// by module, so naming costs a lookup per frame, not a search of the symbols.
constexpr std::uint16_t kNoModule = 0xFFFF;
void nameModules(void* const* frames, int n, std::uint16_t* modules);
// One line of a stack: module, function and offsets where they are known.
// module: from nameModules, or kNoModule to look the frame up now.
void printFrame(std::FILE* out, int i, void* pc, std::uint16_t module = kNoModule);
// One line that says how to read the frames printed above it.
void printFrameLegend(std::FILE* out);
// Whether the frame is in this library's own code.
bool inLibrary(void* pc, std::uint16_t module);
// Where a frame is, for grouping the history by call site: the start of its
// function when that is known (the module is still loaded and names it),
// otherwise the pc itself; label gets the function's or the frame's name.
const void* siteOf(void* pc, std::uint16_t module, char* label, std::size_t size);
// What a report sets up to name its frames (DbgHelp on Windows) is let go
// when the report ends: a report holds one of these while it prints.
void endFrameNames();
class FrameNamesOfReport {
public:
    FrameNamesOfReport() = default;
    FrameNamesOfReport(const FrameNamesOfReport&) = delete;
    FrameNamesOfReport& operator=(const FrameNamesOfReport&) = delete;
    ~FrameNamesOfReport() { endFrameNames(); }
};

// -- names and source lines of frames (symbols_elf.cpp) ----------------------------

// The file name of a module's path: what follows its last separator.
inline const char* fileNameOf(const char* path) {
#if defined(_WIN32)
    const char* const separator = std::strrchr(path, '\\');
#else
    const char* const separator = std::strrchr(path, '/');
#endif
    return separator != nullptr ? separator + 1 : path;
}

// What a module's file says of one address in it.
struct SourcePlace {
    char function[256];  // demangled; empty when no symbol covers the address
    char symbol[256];  // as the symbol table spells it
    char file[512];  // empty when no line table does
    int line;
    std::uintptr_t functionStart;  // in the file's layout, as the address
    bool named;
};

// The function and source line at vaddr, an address of the module's image as
// its file lays it out (the pc less the module's load bias), read from the
// module's file at path and its debug information; false when nothing says
// (this build reads no symbols, or the file has none for it).
bool describeAddress(const char* path, std::uintptr_t vaddr, SourcePlace& out);

// -- history (history.cpp) --------------------------------------------------------

// HandOver: a collection took over its caller's reference (a handle moved
// in), no count change.
enum class Op : std::uint8_t { Create, AddRef, Release, HandOver };

struct Event {
    void* frames[kFrames];
    std::uint16_t modules[kFrames];  // from nameModules
    // The collection whose own operation made the event (see
    // detail::InCollection), null for none: its references are its own, not
    // its caller's.
    const void* collection;
    std::int32_t count;  // after the operation
    std::uint16_t collectionClass;  // kUnknownClass for none
    std::uint8_t frameCount;
    Op op;
};

// Sets the event's collection: the one whose own operation runs on this
// thread now, if any (hooks.cpp).
void noteCollection(Event& e) noexcept;

struct History {
    Event* events = nullptr;
    std::uint32_t size = 0;
    std::uint32_t capacity = 0;
    std::uint64_t dropped = 0;
};

// Appends under the caller's lock; counts a drop when the budget is spent.
void append(History& h, const Event& e);
void freeHistory(History* h);
void printStack(std::FILE* out, void* const* frames, int n);
// The events in the order they happened: the history of a trap.
void printHistory(std::FILE* out, const History& h);
// The events grouped by call site, the sites that took more references than
// they gave back first: the history of an object alive at exit; or, for an
// over-release, the sites that gave back more than they took first. True if
// a site was unbalanced that way.
bool printHistoryBySite(std::FILE* out, const History& h, bool gaveBackMoreFirst = false);
// Entries dropped since the start.
std::uint64_t historyDropped();

// -- the registry of live objects and the quarantine (registry.cpp) -------------

void registerObject(const CZL_ParamImpl* object, std::uint16_t cls, History* history);
// Takes the object out of the registry; false if it was not there.
bool unregisterObject(const CZL_ParamImpl* object, std::uint16_t& cls, History*& history);
// The class of a live registered object; kUnknownClass otherwise.
std::uint16_t registeredClass(const CZL_ParamImpl* object);
// The history of a live registered object; null if it has none.
History* liveHistory(const CZL_ParamImpl* object);
// Records one event of a registered, traced object.
void recordEvent(const CZL_ParamImpl* object, const Event& e);
// Prints the history of every live object that has one; false if none has.
// unbalanced: whether a site in them took more references than it gave back.
bool printLiveHistories(std::FILE* out, bool& unbalanced);
// Objects the registry had no memory for.
std::uint64_t untrackedCount();
// Calls visit for every live registered object, each shard under its lock:
// visit must not call back into the registry.
void forEachLive(void (*visit)(const CZL_ParamImpl* object, std::uint16_t cls, void* context), void* context);

struct Quarantined {
    CZL_ParamImpl* object;
    History* history;
    std::uint16_t cls;
};

// Keeps a destroyed object's memory (and its mark); frees the oldest one
// when the quarantine is full.
void putInQuarantine(const Quarantined& entry);
// The quarantine entry of a destroyed object, copied out; false if it is not there.
bool findInQuarantine(const void* object, Quarantined& found);

// -- traps (report.cpp) -------------------------------------------------------------

constexpr std::int32_t kDestroyedMark = static_cast<std::int32_t>(0xC0000001u);

// The class of a live object, registered or not.
void liveClassName(const CZL_ParamImpl* object, char* out, std::size_t size);
// Writes the message, the caller's stack and the history, then aborts.
// skip: the frames between the hook and this function (which is not inlined).
// Without a history, it says how to record one for the class, when one could
// have been (historyHelps).
[[noreturn]] void trap(const char* what, const char* name, const void* object, const char* detail,
                       const History* history, int skip = 0, bool historyHelps = true);
// The trap of an operation on an object already destroyed.
[[noreturn]] void trapDestroyed(const char* what, const CZL_ParamImpl* object);

}  // namespace zevororeza::diagnostics::internal
