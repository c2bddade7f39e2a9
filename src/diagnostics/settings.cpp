// The settings of the diagnostics build, read from the environment once:
// ZEVOROREZA_HISTORY (the classes whose history is recorded, or *),
// ZEVOROREZA_HISTORY_LIMIT, ZEVOROREZA_QUARANTINE and ZEVOROREZA_LEAK_EXITCODE
// (the exit status when counted objects are alive at exit).
//
// Each value is read whole: a number is decimal digits only, within its
// range; anything else is refused with one line that says which value is
// used instead, so that a typing mistake never turns a trap off unnoticed.
#include <zevororeza/core/record_text.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <string_view>

#include "internal.h"

namespace zevororeza::diagnostics::internal {

void printQuoted(std::FILE* out, const char* text, std::size_t length) {
    constexpr std::size_t kShown = 256;
    std::size_t shown = length;
    if (length > kShown) {
        // Cut before a character, not inside one.
        shown = kShown;
        while (shown > kShown - 3 && (static_cast<unsigned char>(text[shown]) & 0xC0u) == 0x80u) {
            --shown;
        }
    }
    try {
        // What is not UTF-8 goes through byte by byte, each as the lone
        // surrogate U+DCxx, which the record printer escapes.
        WString wide;
        for (std::size_t at = 0; at < shown;) {
            const TextResult<WString> r = fromUtf8(std::string_view(text + at, shown - at));
            wide += r.text;
            if (r.ok()) {
                break;
            }
            at += r.position;
            wide += static_cast<WChar>(0xDC00u + static_cast<unsigned char>(text[at]));
            ++at;
        }
        std::string quoted;
        appendQuoted(quoted, wide);
        std::fwrite(quoted.data(), 1, quoted.size(), out);
    } catch (const std::bad_alloc&) {
        std::fputs("(not shown: no memory)", out);
    }
    if (shown < length) {
        std::fprintf(out, " (cut: the first %zu of %zu bytes)", shown, length);
    }
}

void printQuoted(std::FILE* out, const char* text) { printQuoted(out, text, std::strlen(text)); }

namespace {

Settings g_settings;
std::once_flag g_settingsOnce;

constexpr const char* kPrefix = "zevororeza diagnostics: ";

// The whole of text a decimal number from 0 to max: digits only, no sign,
// no space, no exponent.
bool readNumber(const char* text, std::uint64_t max, std::uint64_t& value) {
    if (*text == '\0') {
        return false;
    }
    std::uint64_t v = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') {
            return false;
        }
        const auto digit = static_cast<std::uint64_t>(*p - '0');
        if (digit > max || v > (max - digit) / 10) {
            return false;
        }
        v = v * 10 + digit;
    }
    value = v;
    return true;
}

// One line: the variable, its value, what it should have been and what is
// used instead.
void refuse(const char* variable, const char* value, const char* expected, const char* instead) {
    std::fprintf(stderr, "%s%s is ", kPrefix, variable);
    printQuoted(stderr, value);
    std::fprintf(stderr, ", not %s: %s\n", expected, instead);
}

void readNumberSetting(const char* variable, std::uint64_t max, std::uint64_t& setting) {
    const char* const text = std::getenv(variable);
    if (text == nullptr) {
        return;
    }
    std::uint64_t value = 0;
    if (readNumber(text, max, value)) {
        setting = value;
        return;
    }
    char expected[64];
    std::snprintf(expected, sizeof expected, "a number from 0 to %llu", static_cast<unsigned long long>(max));
    char instead[64];
    std::snprintf(instead, sizeof instead, "the default, %llu, is used", static_cast<unsigned long long>(setting));
    refuse(variable, text, expected, instead);
}

bool isSeparator(char c) { return c == ',' || c == ' ' || c == ';'; }

void readHistoryNames(const char* list) {
    constexpr std::size_t kNamed = 5;  // unknown names warned of one by one; the rest counted
    std::size_t unknown = 0;
    for (const char* p = list; *p != '\0';) {
        std::size_t n = 0;
        while (p[n] != '\0' && !isSeparator(p[n])) {
            ++n;
        }
        if (n == 1 && *p == '*') {
            g_settings.traceAll = true;
        } else if (n > 0) {
            std::uint16_t cls = kUnknownClass;  // also for a name longer than any class's
            char name[128];
            if (n < sizeof name) {
                std::memcpy(name, p, n);
                name[n] = '\0';
                cls = indexOfName(name);
            }
            if (cls != kUnknownClass) {
                g_settings.traced[cls] = true;
            } else if (++unknown <= kNamed) {
                std::fprintf(stderr, "%sZEVOROREZA_HISTORY names ", kPrefix);
                printQuoted(stderr, p, n);
                std::fprintf(stderr, ", which is no counted class: ignored\n");
            }
        }
        p += n;
        while (isSeparator(*p)) {
            ++p;
        }
    }
    if (unknown > kNamed) {
        std::fprintf(stderr, "%sZEVOROREZA_HISTORY names %zu more that are no counted class: ignored\n", kPrefix,
                     unknown - kNamed);
    }
}

void readSettings() {
    if (const char* list = std::getenv("ZEVOROREZA_HISTORY")) {
        readHistoryNames(list);
    }
    g_settings.historyOn = g_settings.traceAll;
    for (bool t : g_settings.traced) {
        g_settings.historyOn = g_settings.historyOn || t;
    }
    readNumberSetting("ZEVOROREZA_HISTORY_LIMIT", kMaxHistoryLimit, g_settings.historyLimit);
    std::uint64_t quarantine = g_settings.quarantine;
    readNumberSetting("ZEVOROREZA_QUARANTINE", kMaxQuarantine, quarantine);
    g_settings.quarantine = static_cast<std::size_t>(quarantine);
    if (g_settings.quarantine == 0) {
        // The one value that turns a trap off, and says so.
        std::fprintf(stderr,
                     "%sZEVOROREZA_QUARANTINE is 0: destroyed objects are freed at once, so a use after the last "
                     "Release is not trapped\n",
                     kPrefix);
    }
    if (const char* code = std::getenv("ZEVOROREZA_LEAK_EXITCODE")) {
        std::uint64_t status = 0;
        if (readNumber(code, 255, status)) {
            g_settings.leakExitCodeSet = true;
            g_settings.leakExitCode = static_cast<int>(status);
        } else {
            refuse("ZEVOROREZA_LEAK_EXITCODE", code, "a status from 0 to 255", "the program's own status is used");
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
    return s.historyOn && (s.traceAll || (cls < kClassCount && s.traced[cls]));
}

}  // namespace zevororeza::diagnostics::internal
