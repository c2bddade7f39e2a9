// The diagnostics build (ZEVOROREZA_DIAGNOSTICS): counting hooks with traps,
// per-class statistics, reference history and the report at exit.
//
// Only this build compiles this file. Its bookkeeping allocates with malloc,
// never with operator new, so a module that watches or fails operator new
// sees the library's own allocations only; and it keeps to atomics and small
// locks:
//   - statistics: three atomic counters and a peak per class;
//   - the registry of live objects (class, history): sharded hash tables,
//     one mutex per shard;
//   - the quarantine of destroyed objects: a ring under one mutex;
//   - history entries: held in their object's registry slot, bounded by one
//     atomic budget for the whole process.
// AddRef and Release take no lock unless the history is on.
#include <zevororeza/core/diagnostics.h>
#include <zevororeza/core/param_impl.h>

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <typeinfo>

#include "diagnostics_impl.h"

#if defined(__GNUC__)
#include <cxxabi.h>
#endif
#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <execinfo.h>
#endif

namespace zevororeza::diagnostics {
namespace {

using detail::kUnknownClass;

// -- the counted classes ------------------------------------------------------

// The 79 counted classes, in the order of the library's headers.
constexpr const char* kClassNames[] = {
    // string containers
    "BinStringList", "BinStringSet", "BinStringMap", "BinMapProperties",
    // list collections
    "CGroupDataList", "CFullUidList", "CRecentUserList", "CContactDataList", "CProcUserDBDataList",
    "CIMTextMessageList", "CFeedList", "CDBContactInfoDetailList", "CDBQuovMemoRcdInfoList", "CEDBContactInfoList",
    "COnlineMsgsList",
    // vector collections
    "CMessagesInfoVector", "CSystemMessageVector", "CIMTextMessageVector", "IMSubUserVector", "IMSubGroupVector",
    "LocalAddContactVector", "PaStringVector", "CSubscriptionMessageVector", "DBUserBaseInfoVector",
    "DBUserExtrInfoVector", "AdvertisementVector", "IMRecentTraderUserVector", "CDBQuovMemoRcdInfoVector",
    "FileSecurityCheckParamVector", "CMsgSynTimeSpanVector", "DB_MSGVector",
    // groups, contacts and recent users
    "CGroupData", "CContactData", "LocalAddContact", "CFullUid", "CRecentUser",
    // user and contact databases
    "CProcUserDBData", "DBUserBaseInfo", "DBUserExtrInfo", "CDBContactInfoDetail", "CEDBContactInfo",
    // sub-accounts and recent traders
    "IMSubUser", "IMSubGroup", "IMRecentTraderUser",
    // chat messages
    "CIMTextMessage", "CMsgSynTimeSpan",
    // system and notification messages
    "CSystemMessage", "CSystemMessageEx", "CLocalSystemMessage", "CTribeNotifyMessage", "CSubscriptionMessage",
    "CMsgBoxInfo",
    // stored messages and history
    "DB_MSG", "CMessagesInfo", "COnlineMsgs", "CDBQuovMemoRcdInfo", "CFeed",
    // server file transfers
    "CP2SPutFileParam", "CP2SGetFileParam", "CP2SPutFileResultParam", "CP2SGetFileResultParam",
    "CP2SPutFileProcessParam", "CP2SGetFileProcessParam", "CP2SCancelParam", "CP2SCancelResultParam",
    // downloads, file checks and media handles
    "CHttpDownloadReq", "CHttpDownloadRsp", "FileSecurityCheckParam", "IMTradeImageDownloadResult", "AlbumHandleParam",
    "FlashHandleParam", "CHelpCenterParam",
    // trade
    "TradeOrder", "TradeItem", "TradeOrderList", "TradeItemList", "CGoodInfo",
    // promotion and text
    "Advertisement", "PaString"};
// The position of a name in kClassNames is the class index used throughout: it selects the entry
// in g_counters and Settings::traced, is stored in every registry node, and is the index that
// classStats takes.
constexpr std::size_t kClassCount = sizeof kClassNames / sizeof kClassNames[0];
// Adding a class to the list without changing this number stops the build, so the list and the
// expected count have to be edited together.
static_assert(kClassCount == 79, "every counted class has its line in kClassNames");

// A type's name as the source spells it: "CGroupData",
// "zevororeza::ListCollection<CGroupData>". Written into out (truncated).
void readableTypeName(const std::type_info& type, char* out, std::size_t size) {
    // With the GNU ABI this is a mangled name, which the first branch below demangles. Elsewhere
    // it is taken as readable but led by a keyword, so "class CGroupData" becomes "CGroupData".
    const char* name = type.name();
#if defined(__GNUC__)
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free. It returns
    // null on failure, and then the raw name is written instead; free accepts the null.
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::snprintf(out, size, "%s", status == 0 && demangled != nullptr ? demangled : name);
    std::free(demangled);
#else
    for (const char* prefix : {"class ", "struct "}) {
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0) {
            name += std::strlen(prefix);
        }
    }
    std::snprintf(out, size, "%s", name);
#endif
}

// The collection templates are named as the library names their
// instantiations: ListCollection<CGroupData> is CGroupDataList.
void counterpartName(char* name, std::size_t size) {
    // One rewriting rule: what the instantiation's name begins with, and what is put after the
    // record's name in its place.
    struct Template {
        const char* prefix;
        const char* suffix;
    };
    for (const Template t :
         {Template{"zevororeza::ListCollection<", "List"}, Template{"zevororeza::VectorCollection<", "Vector"}}) {
        const std::size_t n = std::strlen(t.prefix);
        const std::size_t len = std::strlen(name);
        // The length test requires at least one character between the prefix and the closing
        // bracket, so an empty argument is not rewritten.
        if (len > n + 1 && std::strncmp(name, t.prefix, n) == 0 && name[len - 1] == '>') {
            char record[256];
            // For "zevororeza::ListCollection<CGroupData>" the prefix has 27 characters and the
            // whole name 38, so 38 - 27 - 1 = 10 characters, "CGroupData", are taken. They go
            // through a separate buffer because name is both source and destination, and snprintf
            // must not be given overlapping ones.
            std::snprintf(record, sizeof record, "%.*s", static_cast<int>(len - n - 1), name + n);
            std::snprintf(name, size, "%s%s", record, t.suffix);
            return;
        }
    }
}

// A linear, case-sensitive search for the exact name. Callers have to pass collection names
// through counterpartName first, since the list holds CGroupDataList and not the template's
// spelling.
std::uint16_t indexOfName(const char* name) noexcept {
    for (std::size_t i = 0; i < kClassCount; ++i) {
        if (std::strcmp(kClassNames[i], name) == 0) {
            return static_cast<std::uint16_t>(i);
        }
    }
    return kUnknownClass;
}

// -- statistics ------------------------------------------------------------------

struct Counters {
    // created and destroyed only grow, while alive goes up and down with them. peak is the highest
    // value alive has reached and is never lowered.
    std::atomic<std::uint64_t> created{0};
    std::atomic<std::uint64_t> destroyed{0};
    std::atomic<std::uint64_t> alive{0};
    std::atomic<std::uint64_t> peak{0};
};
Counters g_counters[kClassCount];  // constant-initialised: ready before any static constructor runs

// Counts one new object of the class. An index outside the table is ignored, so objects of a class
// that is not listed appear in no statistic.
void countCreated(std::uint16_t cls) noexcept {
    if (cls >= kClassCount) {
        return;
    }
    Counters& c = g_counters[cls];
    c.created.fetch_add(1);
    // fetch_add returns the value before the addition, so the 1 makes this the number alive
    // including the new object, as seen at this very step.
    const std::uint64_t now = c.alive.fetch_add(1) + 1;
    std::uint64_t peak = c.peak.load();
    // Raises the peak without a lock. A failed exchange reloads peak, so the loop ends once
    // another thread has stored a higher value: with now 6 and a peak of 5 that becomes 7
    // meanwhile, the second test finds 7 < 6 false and keeps 7.
    while (peak < now && !c.peak.compare_exchange_weak(peak, now)) {
    }
}

// The counterpart of countCreated, called by the release hook for an object it took out of the
// registry. Calling it without a matching countCreated would make the unsigned alive counter wrap
// below zero.
void countDestroyed(std::uint16_t cls) noexcept {
    if (cls >= kClassCount) {
        return;
    }
    g_counters[cls].destroyed.fetch_add(1);
    g_counters[cls].alive.fetch_sub(1);
}

// -- settings from the environment ----------------------------------------------

struct Settings {
    // One flag per class index, set for the classes that ZEVOROREZA_HISTORY names.
    bool traced[kClassCount] = {};
    bool traceAll = false;
    // True when at least one class is traced. The counting hooks test this single flag first, so
    // without a history they capture no stack and take no shard lock.
    bool historyOn = false;
    // The most history entries held at once by all objects together, not by each object.
    std::uint64_t historyLimit = 100000;
    // How many destroyed objects keep their memory. At 0 the memory is freed as soon as the object
    // is destroyed.
    std::size_t quarantine = 1024;
};

Settings g_settings;
std::once_flag g_settingsOnce;

// Fills g_settings from the environment. It runs once, under settings(), and is the only writer,
// so readers need no lock afterwards.
void readSettings() {
    if (const char* list = std::getenv("ZEVOROREZA_HISTORY")) {
        char name[128];
        const char* p = list;
        while (*p != '\0') {
            std::size_t n = 0;
            // Measures one name up to the next separator. For "CGroupData, CFeed" the first pass
            // gives n = 10, the loop further down skips the comma and the blank, and the second
            // pass gives n = 5.
            while (p[n] != '\0' && p[n] != ',' && p[n] != ' ' && p[n] != ';') {
                ++n;
            }
            std::snprintf(name, sizeof name, "%.*s", static_cast<int>(n), p);
            // The star turns tracing on for all classes, including objects whose class is not in
            // the table, which have no flag of their own in traced.
            if (std::strcmp(name, "*") == 0) {
                g_settings.traceAll = true;
            } else if (n > 0) {
                const std::uint16_t cls = indexOfName(name);
                if (cls == kUnknownClass) {
                    std::fprintf(stderr,
                                 "zevororeza diagnostics: ZEVOROREZA_HISTORY names \"%s\", which is no counted class\n",
                                 name);
                } else {
                    g_settings.traced[cls] = true;
                }
            }
            // Steps over the name and then over a run of separators. A leading separator gives a
            // name of length 0, which is ignored, and p still advances, so the outer loop ends.
            p += n;
            while (*p == ',' || *p == ' ' || *p == ';') {
                ++p;
            }
        }
    }
    g_settings.historyOn = g_settings.traceAll;
    for (bool t : g_settings.traced) {
        g_settings.historyOn = g_settings.historyOn || t;
    }
    if (const char* limit = std::getenv("ZEVOROREZA_HISTORY_LIMIT")) {
        // strtoull gives 0 for text that does not start with a number. A limit of 0 means that
        // every entry is counted as dropped and none is held.
        g_settings.historyLimit = std::strtoull(limit, nullptr, 10);
    }
    if (const char* q = std::getenv("ZEVOROREZA_QUARANTINE")) {
        g_settings.quarantine = static_cast<std::size_t>(std::strtoull(q, nullptr, 10));
    }
}

// The one way to read the settings. The environment is read on the first call from any thread, so
// changing the variables after that has no effect.
const Settings& settings() {
    std::call_once(g_settingsOnce, readSettings);
    return g_settings;
}

// Whether objects of this class get a history. It is asked once, when an object is created; later
// events follow the history pointer in the object's registry node instead.
bool isTraced(std::uint16_t cls) {
    const Settings& s = settings();
    return s.historyOn && (s.traceAll || (cls < kClassCount && s.traced[cls]));
}

// -- stacks ------------------------------------------------------------------

constexpr int kFrames = 16;

enum class Op : std::uint8_t { Create, AddRef, Release };

struct Event {
    // Only the first frameCount entries are filled; the rest are left uninitialised and must not
    // be read. On a 64-bit build the frames alone take 16 * 8 = 128 bytes, which is most of the
    // cost of an entry.
    void* frames[kFrames];
    std::int32_t count;  // after the operation
    // One byte is enough, because captureStack keeps at most kFrames = 16 frames.
    std::uint8_t frameCount;
    Op op;
};

// The caller's stack: the frames from the one that called this function,
// with the first `skip` of them left out (the hook's own, as a rule).
// Counted from this function's return address, so that a frame added by a
// sanitizer's interceptor does not shift it.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
int captureStack(void** frames, int skip) {
    // Spare room for the frames that are left out again, so that skipping a few still leaves up to
    // kFrames useful ones.
    constexpr int kMore = 8;
    void* all[kFrames + kMore];
#if defined(_WIN32)
    const int n = static_cast<int>(RtlCaptureStackBackTrace(0, kFrames + kMore, all, nullptr));
#else
    const int n = backtrace(all, kFrames + kMore);
#endif
    // The fallback when the return address is not found. Entry 0 is this function and entry 1 its
    // caller, so skip = 2 starts at entry 3.
    int first = skip + 1;  // without the return address: this function's frame first
#if defined(__GNUC__)
    void* const returnAddress = __builtin_return_address(0);
    // Only the innermost frames are searched. If an interceptor adds one frame, the return address
    // is at entry 2 instead of 1, and skip = 2 then starts at entry 4, the same caller as without
    // the interceptor.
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

// Prints one frame as a module name and an offset from the module's load address. The offset stays
// the same when the module is loaded elsewhere in another run, which a raw address does not.
void printFrame(std::FILE* out, int i, void* pc) {
#if defined(_WIN32)
    HMODULE module = nullptr;
    char path[MAX_PATH] = "?";
    // The flags look the module up by an address inside it and leave its reference count alone, so
    // there is no handle to give back. If the lookup fails, module stays null and the line shows
    // "?" with the full address.
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCSTR>(pc), &module)) {
        GetModuleFileNameA(module, path, sizeof path);
    }
    const char* base = std::strrchr(path, '\\');
    base = base != nullptr ? base + 1 : path;
    std::fprintf(out, "      #%-2d %s+0x%" PRIxPTR "\n", i, base,
                 reinterpret_cast<std::uintptr_t>(pc) - reinterpret_cast<std::uintptr_t>(module));
#else
    Dl_info info{};
    // dladdr returns 0 when the address belongs to no loaded module, as with generated code; then
    // only the raw address can be printed.
    if (dladdr(pc, &info) == 0 || info.dli_fname == nullptr) {
        std::fprintf(out, "      #%-2d %p\n", i, pc);
        return;
    }
    const char* base = std::strrchr(info.dli_fname, '/');
    base = base != nullptr ? base + 1 : info.dli_fname;
    const std::uintptr_t offset =
        reinterpret_cast<std::uintptr_t>(pc) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    // The module is known but no dynamic symbol covers the address, which is usual for functions
    // with internal linkage. The module offset is still enough to look it up.
    if (info.dli_sname == nullptr) {
        std::fprintf(out, "      #%-2d %s+0x%" PRIxPTR "\n", i, base, offset);
        return;
    }
    int status = 0;
    // A plain C symbol is not a mangled name, so demangling it fails and the symbol is printed as
    // it is.
    char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::fprintf(out, "      #%-2d %s(%s+0x%" PRIxPTR ") [+0x%" PRIxPTR "]\n", i, base,
                 status == 0 && demangled != nullptr ? demangled : info.dli_sname,
                 reinterpret_cast<std::uintptr_t>(pc) - reinterpret_cast<std::uintptr_t>(info.dli_saddr), offset);
    std::free(demangled);
#endif
}

void printStack(std::FILE* out, void* const* frames, int n) {
    for (int i = 0; i < n; ++i) {
        printFrame(out, i, frames[i]);
    }
}

// -- history -------------------------------------------------------------------

struct History {
    // A growing array from realloc, which moves entries bytewise, so Event has to stay trivially
    // copyable. The array belongs to the history and is freed by freeHistory.
    Event* events = nullptr;
    std::uint32_t size = 0;
    std::uint32_t capacity = 0;
    // Events of this object that were not stored, for lack of budget or memory. printHistory
    // states the number so that a gap in the counts is explained.
    std::uint64_t dropped = 0;
};

// The entries now stored in all histories, in the registry and in the quarantine. It is the budget
// that append draws on and freeHistory gives back.
std::atomic<std::uint64_t> g_historyHeld{0};
// Every event offered to append, including those then dropped, so it can exceed the sum of the
// held and the dropped entries once histories have been freed.
std::atomic<std::uint64_t> g_historyRecorded{0};
std::atomic<std::uint64_t> g_historyDropped{0};

// Appends under the caller's lock; counts a drop when the budget is spent.
void append(History& h, const Event& e) {
    g_historyRecorded.fetch_add(1);
    std::uint64_t held = g_historyHeld.load();
    // Reserves one entry of the budget before storing anything. The exchange reloads held when
    // another thread got in first, so the limit is tested again and two threads cannot both take
    // the last place.
    do {
        if (held >= settings().historyLimit) {
            ++h.dropped;
            g_historyDropped.fetch_add(1);
            return;
        }
    } while (!g_historyHeld.compare_exchange_weak(held, held + 1));
    if (h.size == h.capacity) {
        // Room for 8 entries at first, then doubled: the ninth event grows the array from 8 to 16.
        const std::uint32_t capacity = h.capacity == 0 ? 8 : h.capacity * 2;
        void* grown = std::realloc(h.events, capacity * sizeof(Event));
        if (grown == nullptr) {
            // The reservation made above is given back, because no entry is stored. The old array
            // is still valid after a failed realloc and keeps its entries.
            g_historyHeld.fetch_sub(1);
            ++h.dropped;
            g_historyDropped.fetch_add(1);
            return;
        }
        h.events = static_cast<Event*>(grown);
        h.capacity = capacity;
    }
    h.events[h.size++] = e;
}

// Frees a history and returns its entries to the budget. Null is accepted, so callers can pass the
// history of an untraced object. The History itself comes from calloc, hence free and not delete.
void freeHistory(History* h) {
    if (h == nullptr) {
        return;
    }
    g_historyHeld.fetch_sub(h->size);
    std::free(h->events);
    std::free(h);
}

const char* opName(Op op) {
    switch (op) {
    case Op::Create:
        return "CreateInstance";
    case Op::AddRef:
        return "AddRef";
    case Op::Release:
        return "Release";
    }
    return "?";
}

// Prints the stored events from oldest to newest, each with the count it left and its stack. The
// caller must keep the history from changing or being freed meanwhile.
void printHistory(std::FILE* out, const History& h) {
    for (std::uint32_t i = 0; i < h.size; ++i) {
        const Event& e = h.events[i];
        std::fprintf(out, "    %s -> count %" PRId32 "\n", opName(e.op), e.count);
        printStack(out, e.frames, e.frameCount);
    }
    if (h.dropped != 0) {
        std::fprintf(out, "    ... and %" PRIu64 " more entries dropped (ZEVOROREZA_HISTORY_LIMIT is %" PRIu64 ")\n",
                     h.dropped, settings().historyLimit);
    }
}

// -- the registry of live objects ------------------------------------------------

struct Node {
    // The key of the registry. Lookups compare this address only and do not touch the object, so
    // they also work for a pointer whose object may be gone.
    const CZL_ParamImpl* object;
    Node* next;
    // Null when the object is not traced. The node owns it until unregisterObject hands it to its
    // caller.
    History* history;
    std::uint16_t cls;
};

// One independent hash table with chained nodes. The mutex guards the other members, the nodes and
// the histories hanging from them.
struct Shard {
    std::mutex mutex;
    Node** buckets = nullptr;
    std::size_t bucketCount = 0;
    std::size_t size = 0;
};

constexpr std::size_t kShards = 64;

Shard* shards() {
    // A local static is constructed on first use, so objects created by static constructors of
    // other source files already find the shards ready.
    static Shard all[kShards];
    return all;
}

// The low four address bits are dropped because they are equal for blocks aligned to 16 bytes. The
// product is formed before the shift, so the result comes from its better mixed upper bits.
std::size_t hashOf(const void* p) {
    const auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p) >> 4);
    return static_cast<std::size_t>(v * 0x9E3779B97F4A7C15ull >> 20);
}

// The remainder picks the shard and the quotient the bucket inside it, so the two do not depend on
// the same bits. A hash of 1000 goes to shard 1000 % 64 = 40 and there to bucket 1000 / 64 = 15,
// reduced by the bucket count.
Shard& shardOf(const void* p) { return shards()[hashOf(p) % kShards]; }

// Under the shard's lock.
Node** slotOf(Shard& s, const void* p) {
    if (s.bucketCount == 0) {
        return nullptr;
    }
    // The result is the address of the link that points to the node, so the node can be unlinked
    // without knowing its predecessor. When the object is absent it is the link that ends the
    // chain, holding null. Callers have to test both the result and what it points to.
    Node** slot = &s.buckets[(hashOf(p) / kShards) % s.bucketCount];
    while (*slot != nullptr && (*slot)->object != p) {
        slot = &(*slot)->next;
    }
    return slot;
}

// Doubles the bucket array, starting at 64, under the shard's lock. The existing nodes are
// relinked into the new array, so nothing but the array is allocated.
void grow(Shard& s) {
    const std::size_t count = s.bucketCount == 0 ? 64 : s.bucketCount * 2;
    auto** buckets = static_cast<Node**>(std::calloc(count, sizeof(Node*)));
    if (buckets == nullptr) {
        return;  // keeps the longer chains
    }
    for (std::size_t b = 0; b < s.bucketCount; ++b) {
        for (Node* n = s.buckets[b]; n != nullptr;) {
            // Saved first, because relinking the node overwrites its next pointer.
            Node* const next = n->next;
            Node** head = &buckets[(hashOf(n->object) / kShards) % count];
            n->next = *head;
            *head = n;
            n = next;
        }
    }
    std::free(s.buckets);
    s.buckets = buckets;
    s.bucketCount = count;
}

std::atomic<std::uint64_t> g_untracked{0};  // objects the registry had no memory for

// Enters a new object and takes over its history: if there is no memory for the node or the table,
// the history is freed here, and the caller must not use it again.
void registerObject(const CZL_ParamImpl* object, std::uint16_t cls, History* history) {
    auto* node = static_cast<Node*>(std::malloc(sizeof(Node)));
    if (node == nullptr) {
        g_untracked.fetch_add(1);
        freeHistory(history);
        return;
    }
    node->object = object;
    node->history = history;
    node->cls = cls;
    Shard& s = shardOf(object);
    const std::lock_guard<std::mutex> lock(s.mutex);
    // Keeps the average chain at one node or fewer. The first object finds 0 >= 0 and creates the
    // 64 buckets; the 65th doubles them to 128.
    if (s.size >= s.bucketCount) {
        grow(s);
    }
    // Reached only when the very first table could not be allocated. A failed later growth still
    // has the old buckets to insert into.
    if (s.bucketCount == 0) {
        std::free(node);
        g_untracked.fetch_add(1);
        freeHistory(history);
        return;
    }
    Node** head = &s.buckets[(hashOf(object) / kShards) % s.bucketCount];
    node->next = *head;
    *head = node;
    ++s.size;
}

// Takes the object out of the registry; false if it was not there.
bool unregisterObject(const CZL_ParamImpl* object, std::uint16_t& cls, History*& history) {
    Shard& s = shardOf(object);
    const std::lock_guard<std::mutex> lock(s.mutex);
    Node** slot = slotOf(s, object);
    if (slot == nullptr || *slot == nullptr) {
        return false;
    }
    Node* const node = *slot;
    *slot = node->next;
    --s.size;
    // The caller now owns the history and has to free it or pass it on. The class is copied out
    // because the node is freed next.
    cls = node->cls;
    history = node->history;
    std::free(node);
    return true;
}

// The class of a live registered object; kUnknownClass otherwise.
std::uint16_t registeredClass(const CZL_ParamImpl* object) {
    Shard& s = shardOf(object);
    const std::lock_guard<std::mutex> lock(s.mutex);
    Node** slot = slotOf(s, object);
    return slot != nullptr && *slot != nullptr ? (*slot)->cls : kUnknownClass;
}

// Records one event of a registered, traced object.
void recordEvent(const CZL_ParamImpl* object, const Event& e) {
    Shard& s = shardOf(object);
    const std::lock_guard<std::mutex> lock(s.mutex);
    Node** slot = slotOf(s, object);
    if (slot == nullptr || *slot == nullptr || (*slot)->history == nullptr) {
        // The shard's lock is held across the append, so events of one object do not collide and
        // the history cannot be taken away by unregisterObject meanwhile.
        return;  // not traced, or destroyed by another thread's last Release meanwhile
    }
    append(*(*slot)->history, e);
}

// -- quarantine -------------------------------------------------------------------

struct Quarantined {
    // The destructor has already run; only the memory is owned here. Keeping it from being reused
    // is what lets a late AddRef or Release still read the mark.
    CZL_ParamImpl* object;
    History* history;
    std::uint16_t cls;
};

struct Quarantine {
    std::mutex mutex;
    // A circular buffer: the oldest entry is at first and the following ones come after it,
    // wrapping at capacity. It is allocated when the first object is put in.
    Quarantined* ring = nullptr;
    std::size_t capacity = 0;
    std::size_t first = 0;
    std::size_t size = 0;
};

Quarantine& quarantine() {
    static Quarantine q;
    return q;
}

void release(Quarantined& q) {
    ::operator delete(static_cast<void*>(q.object));
    freeHistory(q.history);
}

// Keeps a destroyed object's memory (and its mark); frees the oldest one
// when the quarantine is full.
void putInQuarantine(const Quarantined& entry) {
    // Exactly one entry leaves when the ring is full or absent, and it is freed after the lock is
    // released.
    Quarantine& q = quarantine();
    Quarantined evicted{nullptr, nullptr, kUnknownClass};
    {
        const std::lock_guard<std::mutex> lock(q.mutex);
        if (q.ring == nullptr && settings().quarantine != 0) {
            q.ring = static_cast<Quarantined*>(std::calloc(settings().quarantine, sizeof(Quarantined)));
            q.capacity = q.ring != nullptr ? settings().quarantine : 0;
        }
        // Without a ring, because the setting is 0 or the allocation failed, the new entry itself
        // is freed at once.
        if (q.capacity == 0) {
            evicted = entry;
        } else {
            if (q.size == q.capacity) {
                // With capacity 4, first 3 and size 4, the entry at 3 is evicted, first wraps to 0
                // and size falls to 3. The new entry then goes to (0 + 3) % 4 = 3, the place just
                // emptied.
                evicted = q.ring[q.first];
                q.first = (q.first + 1) % q.capacity;
                --q.size;
            }
            q.ring[(q.first + q.size) % q.capacity] = entry;
            ++q.size;
        }
    }
    if (evicted.object != nullptr) {
        release(evicted);
    }
}

// The quarantine entry of a destroyed object, copied out; false if it is not there.
bool findInQuarantine(const void* object, Quarantined& found) {
    Quarantine& q = quarantine();
    const std::lock_guard<std::mutex> lock(q.mutex);
    // Goes through the ring from the oldest entry. The copy shares the history pointer with the
    // ring, which goes on owning it, so the caller must not free it.
    for (std::size_t i = 0; i < q.size; ++i) {
        const Quarantined& e = q.ring[(q.first + i) % q.capacity];
        if (e.object == object) {
            found = e;
            return true;
        }
    }
    return false;
}

// -- traps -----------------------------------------------------------------------

std::mutex g_reportMutex;  // one trap or report writes at a time

// Gives null for an index outside the table; callers then fall back to the object's type or to a
// general description.
const char* className(std::uint16_t cls) { return cls < kClassCount ? kClassNames[cls] : nullptr; }

// The class of a live object, registered or not.
void liveClassName(const CZL_ParamImpl* object, char* out, std::size_t size) {
    if (const char* name = className(registeredClass(object))) {
        std::snprintf(out, size, "%s", name);
        return;
    }
    // typeid reads the dynamic type from the object itself, so this path needs an object that is
    // still alive.
    readableTypeName(typeid(*object), out, size);
    counterpartName(out, size);
}

// skip: the frames between the hook and this function (which is not inlined).
#if defined(__GNUC__)
__attribute__((noinline))
#endif
[[noreturn]] void
trap(const char* what, const char* name, const void* object, const char* detail, const History* history, int skip = 0) {
    void* frames[kFrames];
    const int n = captureStack(frames, 2 + skip);  // this function and the hook
    {
        // Takes the report lock, which writeReport holds while it locks the shards one by one. A
        // trap must therefore not be raised with a shard's lock held, or the two could wait for
        // each other.
        const std::lock_guard<std::mutex> lock(g_reportMutex);
        std::fprintf(stderr, "zevororeza diagnostics: %s on %s at %p: %s\n", what, name, object, detail);
        std::fprintf(stderr, "  called from:\n");
        printStack(stderr, frames, n);
        if (history != nullptr && history->size != 0) {
            std::fprintf(stderr, "  history of the object:\n");
            printHistory(stderr, *history);
        }
        std::fflush(stderr);
    }
    std::abort();
}

// As a signed count this is -1073741823, so release has to test for it before its general test for
// a count of 0 or less, which it would also match.
constexpr std::int32_t kDestroyedMark = static_cast<std::int32_t>(0xC0000001u);

#if defined(__GNUC__)
__attribute__((noinline))
#endif
[[noreturn]] void
trapDestroyed(const char* what, const CZL_ParamImpl* object) {
    Quarantined q{nullptr, nullptr, kUnknownClass};
    // The name comes from the quarantine because the object's type can no longer be asked. Once
    // the entry has been evicted, only the general wording is left.
    const bool known = findInQuarantine(object, q);
    trap(what, known && className(q.cls) != nullptr ? className(q.cls) : "a counted object", object,
         "the object is already destroyed (its count holds the mark 0xC0000001)", known ? q.history : nullptr, 1);
}

// -- the report at exit -------------------------------------------------------------

std::size_t aliveTotal() {
    std::uint64_t total = 0;
    for (const Counters& c : g_counters) {
        total += c.alive.load();
    }
    return static_cast<std::size_t>(total);
}

struct AtExit {
    ~AtExit() {
        // The report is printed only if a counted object is still alive, so a balanced run ends
        // without output.
        if (aliveTotal() != 0) {
            std::fprintf(stderr, "zevororeza diagnostics: report at exit\n");
            writeReport(stderr);
        }
        flushQuarantine();
    }
};
AtExit g_atExit;

}  // namespace

// -- the library's own calls ----------------------------------------------------------

namespace detail {

std::uint16_t classIndexOf(const std::type_info& type) noexcept {
    char name[256];
    readableTypeName(type, name, sizeof name);
    counterpartName(name, sizeof name);
    return indexOfName(name);
}

void created(CZL_ParamImpl* object, std::uint16_t cls) noexcept {
    if (object == nullptr) {
        return;
    }
    // Runs after the constructor has returned, so an object whose constructor raised is not
    // counted.
    countCreated(cls);
    History* history = nullptr;
    if (isTraced(cls)) {
        // The zeroed memory is an empty history, as append expects it. If there is no memory, the
        // object is still registered, just without a history.
        history = static_cast<History*>(std::calloc(1, sizeof(History)));
        if (history != nullptr) {
            Event e;
            e.frameCount = static_cast<std::uint8_t>(captureStack(e.frames, 2));
            e.count = 0;
            e.op = Op::Create;
            append(*history, e);
        }
    }
    registerObject(object, cls, history);
}

void queryInterface(CZL_ParamImpl* object) noexcept {
    if (object->m_refCount.load() == kDestroyedMark) {
        trapDestroyed("QueryInterface", object);
    }
}

}  // namespace detail

// -- the run-time interface ------------------------------------------------------------

std::size_t classCount() noexcept { return kClassCount; }

ClassStats classStats(std::size_t index) noexcept {
    ClassStats s;
    if (index >= kClassCount) {
        return s;
    }
    const Counters& c = g_counters[index];
    s.name = kClassNames[index];
    s.created = c.created.load();
    s.destroyed = c.destroyed.load();
    s.alive = c.alive.load();
    s.peakAlive = c.peak.load();
    return s;
}

ClassStats classStats(const char* name) noexcept {
    return name != nullptr ? classStats(indexOfName(name)) : ClassStats{};
}

ClassStats classStats(const std::type_info& type) noexcept { return classStats(detail::classIndexOf(type)); }

HistoryStats historyStats() noexcept {
    HistoryStats h;
    h.enabled = settings().historyOn;
    h.held = g_historyHeld.load();
    h.recorded = g_historyRecorded.load();
    h.dropped = g_historyDropped.load();
    h.limit = settings().historyLimit;
    return h;
}

std::size_t writeReport(std::FILE* out) noexcept {
    const std::lock_guard<std::mutex> lock(g_reportMutex);
    // Read once, so the heading and the return value agree. The table below reads the counters
    // again and can differ while other threads run.
    const std::size_t alive = aliveTotal();
    std::fprintf(out, "zevororeza diagnostics: %zu counted object%s alive\n", alive, alive == 1 ? "" : "s");
    if (alive != 0) {
        std::fprintf(out, "  %-30s %10s %10s %10s %10s\n", "class", "created", "destroyed", "alive", "peak");
        for (std::size_t i = 0; i < kClassCount; ++i) {
            const ClassStats s = classStats(i);
            if (s.alive != 0) {
                std::fprintf(out, "  %-30s %10" PRIu64 " %10" PRIu64 " %10" PRIu64 " %10" PRIu64 "\n", s.name,
                             s.created, s.destroyed, s.alive, s.peakAlive);
            }
        }
    }
    const Settings& set = settings();
    bool anyHistory = false;
    for (std::size_t i = 0; i < kShards; ++i) {
        Shard& s = shards()[i];
        const std::lock_guard<std::mutex> shardLock(s.mutex);
        for (std::size_t b = 0; b < s.bucketCount; ++b) {
            for (const Node* n = s.buckets[b]; n != nullptr; n = n->next) {
                if (n->history == nullptr) {
                    continue;
                }
                anyHistory = true;
                // The object's count can be read here because the release hook has to take this
                // shard's lock to unregister the object before it destroys it.
                std::fprintf(out, "  history of %s at %p, count %" PRId32 " now:\n",
                             className(n->cls) != nullptr ? className(n->cls) : "a counted object",
                             static_cast<const void*>(n->object), n->object->m_refCount.load());
                printHistory(out, *n->history);
            }
        }
    }
    if (alive != 0 && !set.historyOn) {
        std::fprintf(out,
                     "  to see who holds them, run again with ZEVOROREZA_HISTORY set to their classes "
                     "(comma-separated) or to *\n");
    } else if (alive != 0 && !anyHistory) {
        std::fprintf(out, "  none of them is of a class that ZEVOROREZA_HISTORY names\n");
    }
    if (g_historyDropped.load() != 0) {
        std::fprintf(out,
                     "  history: %" PRIu64 " entries dropped at the limit of %" PRIu64
                     " held at once (ZEVOROREZA_HISTORY_LIMIT)\n",
                     g_historyDropped.load(), set.historyLimit);
    }
    if (g_untracked.load() != 0) {
        std::fprintf(out, "  %" PRIu64 " objects were not tracked: no memory for their records\n", g_untracked.load());
    }
    std::fflush(out);
    return alive;
}

std::size_t flushQuarantine() noexcept {
    Quarantine& q = quarantine();
    std::size_t freed = 0;
    for (;;) {
        Quarantined e{nullptr, nullptr, kUnknownClass};
        {
            const std::lock_guard<std::mutex> lock(q.mutex);
            if (q.size == 0) {
                return freed;
            }
            // Entries are taken out one at a time and freed outside the lock, so other threads can
            // use the quarantine in between. A size above 0 implies a ring, so the capacity used
            // as divisor is not 0.
            e = q.ring[q.first];
            q.first = (q.first + 1) % q.capacity;
            --q.size;
        }
        release(e);
        ++freed;
    }
}

}  // namespace zevororeza::diagnostics

// -- the hooks of the inline counting operations ------------------------------------------

namespace zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS {

using namespace zevororeza::diagnostics;

ULONG addRef(CZL_ParamImpl* object) noexcept {
    const std::int32_t before = object->m_refCount.fetch_add(1, std::memory_order_seq_cst);
    if (before == kDestroyedMark) {
        trapDestroyed("AddRef", object);
    }
    // The addition is done unsigned because a signed overflow would be undefined. The usual case
    // is simple: a count of 0 becomes 1.
    const std::int32_t after = static_cast<std::int32_t>(static_cast<std::uint32_t>(before) + 1u);
    if (settings().historyOn) {
        Event e;
        e.frameCount = static_cast<std::uint8_t>(captureStack(e.frames, 1));
        e.count = after;
        e.op = Op::AddRef;
        recordEvent(object, e);
    }
    return static_cast<ULONG>(after);
}

ULONG release(CZL_ParamImpl* object) noexcept {
    Event e;
    const bool historyOn = settings().historyOn;
    if (historyOn) {
        // Taken before the decrement: after the last one the object is gone.
        e.frameCount = static_cast<std::uint8_t>(captureStack(e.frames, 1));
        e.op = Op::Release;
    }
    const std::int32_t before = object->m_refCount.fetch_sub(1, std::memory_order_seq_cst);
    if (before == kDestroyedMark) {
        trapDestroyed("Release", object);
    }
    // Releasing at count 0 gives before = 0 and stops here. For the last proper reference before
    // is 1, and after becomes 0.
    if (before <= 0) {
        char name[256];
        liveClassName(object, name, sizeof name);
        char detail[160];
        std::snprintf(detail, sizeof detail, "its count was %" PRId32 ": one Release more than there were references",
                      before);
        // The history, if any, stays with the live object in the registry.
        History* history = nullptr;
        {
            // The lock ends with this block, before trap takes the report lock.
            Shard& s = shardOf(object);
            const std::lock_guard<std::mutex> lock(s.mutex);
            Node** slot = slotOf(s, object);
            if (slot != nullptr && *slot != nullptr) {
                history = (*slot)->history;
            }
        }
        trap("Release", name, object, detail, history);
    }
    const std::int32_t after = before - 1;
    // Other references remain, but another thread may drop them at any moment, so from here on the
    // pointer serves only as a key for the registry.
    if (after != 0) {
        if (historyOn) {
            e.count = after;
            recordEvent(object, e);
        }
        return static_cast<ULONG>(after);
    }
    // The last reference: destroyed here, its memory kept in quarantine.
    std::uint16_t cls = kUnknownClass;
    History* history = nullptr;
    // Unregistering comes before the destructor, so that destroying finds no entry and does not
    // take this for a destruction that bypassed the hook.
    if (!unregisterObject(object, cls, history)) {
        // Not from CreateInstance (built directly by a module): destroyed as
        // the normal build destroys it.
        delete object;
        return 0;
    }
    if (history != nullptr) {
        e.count = 0;
        // No lock is needed: the history left the registry with its node and belongs to this call
        // alone.
        append(*history, e);
    }
    countDestroyed(cls);
    // Runs the destructor without freeing the memory, which the quarantine takes over on the next
    // line.
    object->~CZL_ParamImpl();
    putInQuarantine(Quarantined{object, history, cls});
    return 0;
}

void destroying(CZL_ParamImpl* object) noexcept {
    std::uint16_t cls = kUnknownClass;
    History* history = nullptr;
    // An object still registered at this point did not come through the release hook's
    // last-reference path, which is what the trap below reports.
    if (!unregisterObject(object, cls, history)) {
        return;  // built directly, or destroyed by its last Release above
    }
    char detail[320];
    std::snprintf(detail, sizeof detail,
                  "destroyed with count %" PRId32
                  " without passing through the diagnostics Release: a module "
                  "compiled for the normal build (without ZEVOROREZA_DIAGNOSTICS) released its last reference, or "
                  "it was deleted directly; build every module against this library's headers",
                  object->m_refCount.load());
    trap("destruction", className(cls) != nullptr ? className(cls) : "a counted object", object, detail, history);
}

}  // namespace zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS
