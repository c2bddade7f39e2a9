// Reference history of the diagnostics build, one case per process: the
// history is chosen by ZEVOROREZA_HISTORY when the process starts.
//
//   history_probe leak      plants an extra AddRef; checks the report names
//                           the class and the planting function's stack
//   history_probe all       ZEVOROREZA_HISTORY=*: only the objects alive
//                           are reported, each with its own history
//   history_probe threads   every thread adds and drops references to one
//                           traced object; the history holds each of them, or
//                           exactly the limit and counts the rest as dropped
//   history_probe unloaded  a plugin takes references on a traced object
//                           and is unloaded; the report still names its
//                           frames: plugin+offset, inside the function
//   history_probe reloaded  the same, and then a twin of the plugin, other
//                           code at the plugin's offsets, is loaded at its
//                           address and takes references too: the old frames
//                           are still the first plugin's, the new ones the
//                           twin's (exits 77 when the loader put the twin
//                           elsewhere)
//   history_probe cut       ZEVOROREZA_HISTORY_LIMIT=1: a leak whose history
//                           holds its creation only; the report says entries
//                           were dropped and points at no site to fix
//   history_probe clean     leaves nothing alive (the exit status cases)
//   history_probe refusals  (Windows) the stack checks below refuse planted
//                           frames: a null pc, a stray one, a wrong caller
//
// Each mode checks the report itself (written to a file through
// writeReport) and exits non-zero on a mismatch, naming it. It then leaves
// one object alive on purpose (all but clean), so that the report at exit
// is printed too.
//
// On Windows every mode also checks each frame of its report: a loaded
// module, an offset inside its image (a null pc prints as the program's
// module at minus its base); and leak checks that the extra AddRef's first
// frame is plantExtraReference by its offset. Where the build names frames
// (ZTEST_FRAMES_NAMED: libdw on Linux, DbgHelp reading the DWARF of the
// MinGW build under Wine), the names and lines are checked too.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <zevororeza/core/diagnostics.h>
#include <zevororeza/zevororeza.h>

#include "support/probe_program.h"
#include "support/text.h"
#include "support/threads.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace diag = zevororeza::diagnostics;
using ztest::contains;

namespace {

ztest::Checks check("history_probe", stderr);

std::string report() { return ztest::written(diag::writeReport); }

std::size_t occurrences(const std::string& text, const char* part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

#if defined(ZTEST_FRAMES_NAMED)
// Whether a frame line of the text names the function and ends with the place.
bool frameNaming(const std::string& text, const char* function, const std::string& place) {
    for (std::size_t at = text.find(place); at != std::string::npos; at = text.find(place, at + 1)) {
        const std::size_t start = text.rfind('\n', at) + 1;  // (npos + 1: the first line)
        const std::size_t end = at + place.size();
        const std::string line = text.substr(start, end - start);
        if ((end == text.size() || text[end] == '\n' || text[end] == '\r') && contains(line, "#") &&
            contains(line, function)) {
            return true;
        }
    }
    return false;
}
#endif

// A reference more than the holder ever gives back.
CIMTextMessage* g_forgotten = nullptr;

}  // namespace

void plantExtraReference(const CIMTextMessagePtr& message);

namespace {

#if defined(_WIN32)
// The call of AddRef lies this close to the start of plantExtraReference.
constexpr std::uintptr_t kPlanterSize = 0x100;

std::uintptr_t imageSize(HMODULE module) {
    const auto* base = reinterpret_cast<const unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew)->OptionalHeader.SizeOfImage;
}

// The program's file name: history_probe.exe, or the planted library's probe.
std::string programName() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    const char* const name = std::strrchr(path, '\\');
    return name != nullptr ? name + 1 : path;
}

std::uintptr_t planterOffset() {
    return reinterpret_cast<std::uintptr_t>(&plantExtraReference) -
           reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr));
}

// A frame line "#<i> <module>+0x<offset>" split; false if it is not one.
bool parseFrame(const std::string& line, std::string& module, std::uintptr_t& offset) {
    const std::size_t hash = line.find('#');
    const std::size_t plus = line.find("+0x", hash == std::string::npos ? 0 : hash);
    if (hash == std::string::npos || plus == std::string::npos || plus < hash) {
        return false;
    }
    const std::size_t name = line.find(' ', hash);
    const std::size_t start = name == std::string::npos ? std::string::npos : line.find_first_not_of(' ', name);
    if (start == std::string::npos || start > plus) {
        return false;
    }
    module = line.substr(start, plus - start);
    offset = static_cast<std::uintptr_t>(std::strtoull(line.c_str() + plus + 3, nullptr, 16));
    return true;
}

// Why this frame line cannot be a frame of this process; null if it can.
const char* badFrame(const std::string& line) {
    std::string module;
    std::uintptr_t offset = 0;
    if (!parseFrame(line, module, offset)) {
        return "not a frame line";
    }
    const HMODULE loaded = module == "?" ? nullptr : GetModuleHandleA(module.c_str());
    if (loaded == nullptr) {
        return "its module is not loaded";
    }
    if (offset >= imageSize(loaded)) {
        return "its offset is outside the module (a null or stray pc)";
    }
    return nullptr;
}

// The first frame line of a report that cannot be a frame, named.
void checkFrames(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end;
        const std::string line = text.substr(at, end - at);
        if (line.find_first_not_of(' ') != std::string::npos && line[line.find_first_not_of(' ')] == '#') {
            if (const char* why = badFrame(line)) {
                std::fprintf(stderr, "history_probe: frame \"%s\": %s\n", line.c_str(), why);
                check(false, "every frame of the report lies in a loaded module");
                return;
            }
        }
        at = end + 1;
    }
}

// Why the first frame of the AddRef to count 2 is not in plantExtraReference; null if it is.
const char* badPlanterFrame(const std::string& text) {
    const char* const marker = "AddRef -> count 2\n";
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) {
        return "no AddRef to count 2";
    }
    const std::size_t line = at + std::strlen(marker);
    std::string module;
    std::uintptr_t offset = 0;
    if (!parseFrame(text.substr(line, text.find('\n', line) - line), module, offset)) {
        return "no frame after it";
    }
    if (module != programName() || offset <= planterOffset() || offset >= planterOffset() + kPlanterSize) {
        return "its first frame is not in plantExtraReference";
    }
    return nullptr;
}
#else
void checkFrames(const std::string&) {}
#endif

}  // namespace

// Outside the anonymous namespace and not inlined: its name is in the stacks
// on Linux, where the program exports its symbols.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
void plantExtraReference(const CIMTextMessagePtr& message) {
    g_forgotten = message;
    g_forgotten->AddRef();
}
#if defined(ZTEST_FRAMES_NAMED)
constexpr int kPlantLine = __LINE__ - 3;  // of the AddRef above
#endif

namespace {

int leak() {
    {
        CIMTextMessagePtr kept;
        plantExtraReference(kept);
        CGroupDataPtr untraced;  // alive too, but of a class without history
        const std::string text = report();
        check(contains(text, "2 counted objects alive"), "the report counts the two live objects");
        check(contains(text, "history of CIMTextMessage at "), "the live message has its history");
        check(!contains(text, "history of CGroupData"), "CGroupData is not traced");
        check(contains(text, "CreateInstance -> count 0") && contains(text, "AddRef -> count 1") &&
                  contains(text, "AddRef -> count 2"),
              "the history shows the creation and both references");
#if defined(_WIN32)
        const char* const why = badPlanterFrame(text);
        if (why != nullptr) {
            std::fprintf(stderr, "history_probe: the extra AddRef: %s\n", why);
        }
        check(why == nullptr, "the extra AddRef's stack starts in the function that made it");
#else
        check(contains(text, "plantExtraReference"), "the extra AddRef's stack names the function that made it");
#endif
#if defined(ZTEST_FRAMES_NAMED)
        check(frameNaming(text, "plantExtraReference", "history_probe.cpp:" + std::to_string(kPlantLine)),
              "the extra AddRef's frame names its file and line");
#endif
        check(contains(text, "to fix: the sites that took more references"), "the report says what to fix");
        checkFrames(text);
    }
    const diag::ClassStats s = diag::statsOf<CIMTextMessage>();
    check(s.alive == 1 && s.created == 1 && s.destroyed == 0 && s.peakAlive == 1,
          "one message is still alive after its handle is gone");
    checkFrames(report());  // with the last Release's stack
    return check.failures();
}

int cut() {
    CIMTextMessagePtr kept;
    plantExtraReference(kept);
    const std::string text = report();
    check(contains(text, "history of CIMTextMessage at ") && contains(text, "CreateInstance -> count 0") &&
              contains(text, "more entries dropped (ZEVOROREZA_HISTORY_LIMIT is 1)"),
          "the history holds the creation and says the rest was dropped");
    check(!contains(text, "sites that took more") && !contains(text, "to fix:"),
          "no site is shown keeping a reference, and none is to be fixed");
    return check.failures();
}

int all() {
    CGroupDataPtr kept;
    CFeed* leaked = CFeed::CreateInstance();
    leaked->AddRef();
    for (int i = 0; i < 10; ++i) {
        CFeedPtr gone;  // destroyed again: its history goes with it
        CIMTextMessageVectorPtr alsoGone;
        alsoGone->push_back(CIMTextMessagePtr());
    }
    diag::flushQuarantine();  // the destroyed objects' entries go with their memory
    const std::string text = report();
    check(occurrences(text, "history of ") == 2, "exactly the two live objects have a history in the report");
    check(contains(text, "history of CGroupData at ") && contains(text, "history of CFeed at "),
          "the live CGroupData and CFeed are reported");
    checkFrames(text);
    const diag::HistoryStats h = diag::historyStats();
    check(h.enabled && h.dropped == 0, "history is on and nothing was dropped");
    check(h.held == 4, "only the live objects' entries are held (creation and AddRef of each)");
    kept = CGroupDataPtr(false);
    return check.failures();
}

int threads() {
    constexpr std::uint64_t kRounds = 500;
    CIMTextMessagePtr shared;
    ztest::runOnAllThreads([&](unsigned) {
        for (std::uint64_t r = 0; r < kRounds; ++r) {
            CIMTextMessagePtr copy = shared;  // one AddRef and one Release
        }
    });
    const std::uint64_t events = 2 + 2 * kRounds * ztest::testThreadCount();  // + creation and first AddRef
    const diag::HistoryStats h = diag::historyStats();
    std::printf("history: %llu events, %llu held, %llu dropped, limit %llu\n", static_cast<unsigned long long>(events),
                static_cast<unsigned long long>(h.held), static_cast<unsigned long long>(h.dropped),
                static_cast<unsigned long long>(h.limit));
    check(h.recorded == events, "every operation was seen once");
    if (h.limit >= events) {
        check(h.held == events && h.dropped == 0, "everything is held below the limit");
    } else {
        check(h.held == h.limit && h.dropped == events - h.limit, "the limit is held and the rest counted as dropped");
        plantExtraReference(shared);
        const std::string text = report();
        check(contains(text, "entries dropped"), "the report says that entries were dropped");
        checkFrames(text);
        return check.failures();
    }
    plantExtraReference(shared);
    const std::string text = report();
    // The copies of every thread are one call site, balanced; the extra
    // reference is among the sites that took more than they gave back.
    const std::string copies = std::to_string(kRounds * ztest::testThreadCount());
    check(contains(text, ("+" + copies + " -" + copies + " at ").c_str()) &&
              contains(text, ("AddRef x" + copies + " -> counts ").c_str()),
          "the threads' copies are counted as one balanced site");
    const std::size_t kept = text.find("sites that took more references than they gave back:");
    const std::size_t other = text.find("the other sites:");
    check(kept != std::string::npos && other != std::string::npos && kept < other &&
              text.find("AddRef -> count", kept) < other,
          "the unbalanced sites come first");
    checkFrames(text);
    return check.failures();
}

using Keep = void (*)(CIMTextMessage*);

std::uintptr_t g_firstBase = 0;  // where the plugin was loaded
int g_firstLine = 0;  // the line of the plugin's first AddRef

// Where a module is loaded, from an address in it.
std::uintptr_t moduleBase(const void* address) {
#if defined(_WIN32)
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<const char*>(address), &module);
    return reinterpret_cast<std::uintptr_t>(module);
#else
    Dl_info info{};
    return dladdr(address, &info) != 0 ? reinterpret_cast<std::uintptr_t>(info.dli_fbase) : 0;
#endif
}

bool pluginLoaded(const char* path, const char* name) {
#if defined(_WIN32)
    (void)path;
    return GetModuleHandleA(name) != nullptr;
#else
    (void)name;
    void* const again = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (again != nullptr) {
        dlclose(again);
    }
    return again != nullptr;
#endif
}

// The plugin's keep function called on message, then the plugin unloaded;
// the offset of the function in the plugin's image, or 0 when that failed.
std::uintptr_t keepInPlugin(CIMTextMessage* message) {
    ztest::Plugin plugin(HISTORY_PLUGIN_PATH);
    check(static_cast<bool>(plugin), "the plugin loads");
    const auto keep = plugin ? plugin.entry<Keep>("history_plugin_keep") : nullptr;
    check(keep != nullptr, "the plugin has history_plugin_keep");
    if (keep == nullptr) {
        return 0;
    }
    const void* const start = reinterpret_cast<const void*>(keep);
    g_firstBase = moduleBase(start);
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(start) - g_firstBase;
    using Line = int (*)();
    const auto line = plugin.entry<Line>("history_plugin_first_line");
    g_firstLine = line != nullptr ? line() : 0;
    keep(message);
    check(plugin.unload(), "the plugin unloads");
    check(!pluginLoaded(HISTORY_PLUGIN_PATH, HISTORY_PLUGIN_NAME), "the plugin is unloaded");
    return offset;
}

// The call sites of history_plugin_keep lie this close to its start (its
// code under a sanitizer included).
constexpr std::uintptr_t kKeepSize = 0x400;

// The three first frames of the plugin's events: named as its, at offsets
// inside history_plugin_keep (the image's base taken away, not another's),
// and, where the build names frames, with the function and the lines.
void checkPluginFrames(ztest::Checks& check, const std::string& text, std::uintptr_t keepOffset) {
    const std::string frame = std::string("#0  ") + HISTORY_PLUGIN_NAME + "+0x";
    check(occurrences(text, frame.c_str()) == 3, "the first frame of each of its three events names it");
    int lines[3] = {};
    int named = 0;
    for (std::size_t at = text.find(frame); at != std::string::npos; at = text.find(frame, at + 1)) {
        const std::string line = text.substr(at, text.find('\n', at) - at);
        const std::uintptr_t offset =
            static_cast<std::uintptr_t>(std::strtoull(line.c_str() + frame.size(), nullptr, 16));
        if (offset <= keepOffset || offset > keepOffset + kKeepSize) {
            std::fprintf(stderr, "history_probe: frame at +0x%" PRIxPTR ", history_plugin_keep at +0x%" PRIxPTR "\n",
                         offset, keepOffset);
            check(false, "the plugin's frames lie inside the function that ran");
            return;
        }
#if defined(ZTEST_FRAMES_NAMED)
        const std::size_t place = line.find(" in history_plugin_keep at ");
        const std::size_t colon = line.rfind(':');
        if (place != std::string::npos && colon != std::string::npos && named < 3) {
            lines[named++] = std::atoi(line.c_str() + colon + 1);
        }
#elif defined(_WIN32)
        named += contains(line, " in history_plugin_keep+0x") ? 1 : 0;
#else
        ++named;  // nothing names it in this build
#endif
    }
    check(named == 3, "each of them names history_plugin_keep");
#if defined(ZTEST_FRAMES_NAMED)
    // Its two AddRefs and its Release, each on its line.
    std::sort(lines, lines + 3);
    check(lines[0] == g_firstLine && lines[1] == g_firstLine + 1 && lines[2] == g_firstLine + 2,
          "the plugin's frames name the lines of its AddRefs and its Release");
#else
    static_cast<void>(lines);
#endif
}

// The unloaded plugin's two AddRefs and its Release are one site, which
// kept a reference.
void checkPluginSite(ztest::Checks& check, const std::string& text) {
#if defined(ZTEST_FRAMES_NAMED)
    const std::string frame = std::string("history_plugin_keep (") + HISTORY_PLUGIN_NAME + ", unloaded)";
#else
    const std::string frame = std::string(HISTORY_PLUGIN_NAME) + "+0x";
#endif
    const std::size_t site = text.find("+2 -1 at " + frame);
    check(site != std::string::npos && site < text.find("the other sites:"),
          "the plugin is the site that took more than it gave back");
}

// The twin's references are a site of its own, named as its, and no frame
// is named from its code.
void checkTwin(ztest::Checks& check, const std::string& text) {
    check(!contains(text, "history_plugin_twin_filler"), "no frame is named from the twin's code");
    check(contains(text, (std::string("+2 -1 at history_plugin_keep (") + HISTORY_TWIN_NAME + ")").c_str()),
          "the twin's references are a site of its own, named as its");
}

// The plugin's frames, noted while it was loaded, printed after it is gone.
int unloaded() {
    CIMTextMessagePtr message;
    const std::uintptr_t keepOffset = keepInPlugin(message);
    if (keepOffset == 0) {
        return check.failures();
    }
    const std::string text = report();
    std::fputs(text.c_str(), stdout);
    checkPluginFrames(check, text, keepOffset);
    checkPluginSite(check, text);
    return check.failures();
}

// The plugin unloaded and its twin loaded where it was, other code at the
// plugin's offsets, and references taken there too: the old frames are
// still the first plugin's, named from its file, not from the code now at
// their addresses; the twin's are its own.
int reloaded() {
    CIMTextMessagePtr message;
    const std::uintptr_t keepOffset = keepInPlugin(message);
    if (keepOffset == 0) {
        return check.failures();
    }
    ztest::Plugin twin(HISTORY_TWIN_PATH);
    check(static_cast<bool>(twin), "the twin plugin loads");
    const auto keep = twin ? twin.entry<Keep>("history_plugin_keep") : nullptr;
    using Filler = void (*)();
    using Size = int (*)();
    const auto filler = twin ? twin.entry<Filler>("history_plugin_twin_filler") : nullptr;
    const auto fillerSize = twin ? twin.entry<Size>("history_plugin_twin_filler_size") : nullptr;
    check(keep != nullptr && filler != nullptr && fillerSize != nullptr, "the twin has its functions");
    if (keep == nullptr || filler == nullptr || fillerSize == nullptr) {
        return check.failures();
    }
    const void* const start = reinterpret_cast<const void*>(filler);
    if (g_firstBase != moduleBase(start)) {
        std::printf("history_probe reloaded: skipped, the loader put the twin elsewhere\n");
        std::exit(77);
    }
    const std::uintptr_t fillerOffset = reinterpret_cast<std::uintptr_t>(start) - g_firstBase;
    if (keepOffset < fillerOffset || keepOffset + 0x40 > fillerOffset + static_cast<std::uintptr_t>(fillerSize())) {
        check(false, "the twin's filler lies where the plugin had history_plugin_keep");
        return check.failures();
    }
    keep(message);
    const std::string text = report();
    std::fputs(text.c_str(), stdout);
    checkPluginFrames(check, text, keepOffset);
    checkPluginSite(check, text);
    checkTwin(check, text);
    return check.failures();
}

int clean() {
    for (int i = 0; i < 3; ++i) {
        CIMTextMessageVectorPtr messages;
        messages->push_back(CIMTextMessagePtr());
    }
    check(diag::writeReport(stdout) == 0, "nothing is alive");
    return check.failures();
}

#if defined(_WIN32)
// The checks above, on planted frames: each must be refused, and a frame
// inside plantExtraReference accepted.
int refusals() {
    const std::uintptr_t program = reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr));
    const auto frame = [](const char* module, std::uintptr_t offset) {
        char line[160];
        std::snprintf(line, sizeof line, "      #0  %s+0x%" PRIxPTR, module, offset);
        return std::string(line);
    };
    const std::string inside = frame(programName().c_str(), planterOffset() + 1);
    check(badFrame(inside) == nullptr, "a frame inside the program is accepted");
    check(badFrame(frame(programName().c_str(), std::uintptr_t{0} - program)) != nullptr,
          "a null pc (the program's module, at minus its base) is refused");
    check(badFrame(frame("?", 0x67ff0000)) != nullptr, "a pc in no module is refused");
    check(badFrame(frame("not_loaded.dll", 0x10)) != nullptr, "a frame in a module not loaded is refused");
    const std::string addRef = "    AddRef -> count 2\n";
    check(badPlanterFrame(addRef + inside + "\n") == nullptr, "the extra AddRef from plantExtraReference is accepted");
    check(badPlanterFrame(addRef + frame("ntdll.dll", 0x5ca07) + "\n") != nullptr,
          "the extra AddRef's first frame in ntdll is refused");
    check(badPlanterFrame(addRef + frame(programName().c_str(), planterOffset() + kPlanterSize) + "\n") != nullptr,
          "the extra AddRef's first frame past plantExtraReference is refused");
#if defined(ZTEST_FRAMES_NAMED)
    // The plugin's and the twin's checks, on planted reports as this build
    // prints them: as they should be, then with one fault each.
    constexpr std::uintptr_t keep = 0x1370;  // history_plugin_keep's offset, made up
    g_firstLine = 24;
    const auto failuresOf = [&](const char* function, int lineShift, const char* twinName) {
        std::string text = std::string("    +2 -1 at history_plugin_keep (") + HISTORY_PLUGIN_NAME + ", unloaded)\n";
        for (int i = 0; i < 3; ++i) {
            char line[256];
            std::snprintf(line, sizeof line,
                          "      #0  %s+0x%" PRIxPTR " in %s at Z:\\src\\history_plugin.cpp:%d (unloaded)\n",
                          HISTORY_PLUGIN_NAME, keep + 0x11 + 5 * static_cast<std::uintptr_t>(i), function,
                          g_firstLine + i + lineShift);
            text += line;
        }
        text += std::string("    +2 -1 at history_plugin_keep (") + twinName + ")\n    the other sites:\n";
        std::FILE* const quiet = ztest::temporaryFile();
        ztest::Checks planted("history_probe (planted)", quiet != nullptr ? quiet : stderr);
        checkPluginFrames(planted, text, keep);
        checkPluginSite(planted, text);
        checkTwin(planted, text);
        if (quiet != nullptr) {
            std::fclose(quiet);
        }
        return planted.failures();
    };
    check(failuresOf("history_plugin_keep", 0, HISTORY_TWIN_NAME) == 0, "a planted report as it should be is accepted");
    check(failuresOf("history_plugin_keep", 1, HISTORY_TWIN_NAME) != 0, "the plugin's frames a line off are refused");
    check(failuresOf("history_plugin_twin_filler", 0, HISTORY_TWIN_NAME) != 0,
          "the plugin's frames named from the twin's code are refused");
    check(failuresOf("history_plugin_keep", 0, HISTORY_PLUGIN_NAME) != 0,
          "the twin's references named as the first plugin's are refused");
#endif
    return check.failures();
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    int failures = 1;
    if (mode == "leak") {
        failures = leak();
    } else if (mode == "all") {
        failures = all();
    } else if (mode == "threads") {
        failures = threads();
    } else if (mode == "unloaded") {
        failures = unloaded();
    } else if (mode == "reloaded") {
        failures = reloaded();
    } else if (mode == "cut") {
        failures = cut();
    } else if (mode == "clean") {
        failures = clean();
#if defined(_WIN32)
    } else if (mode == "refusals") {
        failures = refusals();
#endif
    } else {
        std::fprintf(stderr, "usage: history_probe leak|all|threads|unloaded|reloaded|cut|clean|refusals\n");
        return 2;
    }
    std::printf("history_probe %s: %s\n", mode.c_str(), failures == 0 ? "ok" : "FAILED");
    return failures == 0 ? 0 : 1;
}
