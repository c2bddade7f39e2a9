// Reading what a report wrote, and the texts the tests look for in it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace ztest {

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
    std::FILE* f = std::tmpfile();
    if (f == nullptr) {
        std::perror("tmpfile");
        std::abort();
    }
    const std::size_t result = report(f);
    text = readAll(f);
    std::fclose(f);
    return result;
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
