// Reading what a report wrote, and the texts the tests look for in it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#endif

namespace ztest {

//! a new temporary file open for update, removed when closed; null if none
//! can be made. Windows' tmpfile takes a name from the clock and gives it up
//! before opening the file, so test processes started together can end up
//! with one file (or refused with "Permission denied"): there the name
//! carries the process id and the file is created exclusively.
inline std::FILE* temporaryFile() {
#ifdef _WIN32
    const wchar_t* dir = _wgetenv(L"TMP");
    if (dir == nullptr || *dir == L'\0') {
        dir = _wgetenv(L"TEMP");
    }
    std::wstring base = dir != nullptr ? dir : L".";
    if (!base.empty() && base.back() != L'\\' && base.back() != L'/') {
        base += L'\\';
    }
    base += L"ztest-" + std::to_wstring(_getpid()) + L"-";
    for (unsigned i = 0; i < 1000; ++i) {
        const std::wstring path = base + std::to_wstring(i) + L".tmp";
        const int fd =
            _wopen(path.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_TEMPORARY, _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            std::FILE* f = _fdopen(fd, "w+b");
            if (f == nullptr) {
                _close(fd);
            }
            return f;
        }
        if (errno != EEXIST) {
            return nullptr;
        }
    }
    return nullptr;
#else
    return std::tmpfile();
#endif
}

//! everything in f, from its start
inline std::string readAll(std::FILE* f) {
    std::string text;
    std::rewind(f);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) != 0;) {
        text.append(buffer, n);
    }
    return text;
}

//! what report(f) writes to a temporary file f, in text; returns report's result
template <class Report>
std::size_t written(Report report, std::string& text) {
    std::FILE* f = temporaryFile();
    if (f == nullptr) {
        std::perror("temporary file");
        std::abort();
    }
    const std::size_t result = report(f);
    text = readAll(f);
    std::fclose(f);
    return result;
}

//! what report(f) writes to a temporary file f, in text
template <class Report>
std::string written(Report report) {
    std::string text;
    written(report, text);
    return text;
}

//! the file's text; empty if it cannot be read
inline std::string readFile(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) {
        return {};
    }
    std::string text = readAll(f);
    std::fclose(f);
    return text;
}

inline bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

//! pattern (up to three %p) filled in
inline std::string format(const char* pattern, const void* a, const void* b = nullptr, const void* c = nullptr) {
    char line[512];
    std::snprintf(line, sizeof line, pattern, a, b, c);
    return line;
}

}  // namespace ztest
