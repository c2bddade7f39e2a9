// The settings of the diagnostics build, read from the environment once:
// ZEVOROREZA_HISTORY (the classes whose history is recorded, or *),
// ZEVOROREZA_HISTORY_LIMIT, ZEVOROREZA_QUARANTINE and ZEVOROREZA_LEAK_EXITCODE
// (the exit status when counted objects are alive at exit).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "internal.h"

namespace zevororeza::diagnostics::internal {
namespace {

// The environment is parsed once into this object, by whichever thread first asks for the
// settings; later calls get the same finished values, and changes to the environment have no
// effect. Variables that are not set leave the defaults of Settings. isTraced answers from the
// same values.
Settings g_settings;
std::once_flag g_settingsOnce;

// Runs inside call_once, so nothing called from here may call settings(): it would wait for
// itself.
void readSettings() {
    if (const char* list = std::getenv("ZEVOROREZA_HISTORY")) {
        char name[128];
        const char* p = list;
        while (*p != '\0') {
            // A leading separator gives n == 0; no class is looked up, and the loop at the end
            // skips the separator, so p still advances.
            std::size_t n = 0;
            while (p[n] != '\0' && p[n] != ',' && p[n] != ' ' && p[n] != ';') {
                ++n;
            }
            std::snprintf(name, sizeof name, "%.*s", static_cast<int>(n), p);
            // Only a whole entry of * counts; there is no pattern matching within names.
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
        g_settings.historyLimit = std::strtoull(limit, nullptr, 10);
    }
    if (const char* q = std::getenv("ZEVOROREZA_QUARANTINE")) {
        // With 0, putInQuarantine keeps nothing and frees each object at once.
        g_settings.quarantine = static_cast<std::size_t>(std::strtoull(q, nullptr, 10));
    }
    if (const char* code = std::getenv("ZEVOROREZA_LEAK_EXITCODE")) {
        char* end = nullptr;
        const long n = std::strtol(code, &end, 10);
        // The whole text must be a number: "3" is taken, "3x" is reported and ignored. 0 is valid
        // and still sets the flag.
        if (end != code && *end == '\0' && n >= 0 && n <= 255) {
            g_settings.leakExitCodeSet = true;
            g_settings.leakExitCode = static_cast<int>(n);
        } else if (*code != '\0') {
            std::fprintf(stderr,
                         "zevororeza diagnostics: ZEVOROREZA_LEAK_EXITCODE is \"%s\", not a status from 0 to 255\n",
                         code);
        }
    }
}

}  // namespace

const Settings& settings() {
    std::call_once(g_settingsOnce, readSettings);
    return g_settings;
}

bool isTraced(std::uint16_t cls) {
    const Settings& s = settings();
    // The range check keeps kUnknownClass from indexing past traced; with * even that class counts
    // as traced.
    return s.historyOn && (s.traceAll || (cls < kClassCount && s.traced[cls]));
}

}  // namespace zevororeza::diagnostics::internal
