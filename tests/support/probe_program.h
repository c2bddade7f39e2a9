// What the probe programs (a case per process, checked by its output and
// status) share: the count of failed checks, and loading a plugin and
// unloading it again.
#pragma once

#include <cstdio>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace ztest {

// Each failed check is printed as "<program>: FAILED: <what>" (the tests'
// failure pattern) and counted.
class Checks {
public:
    Checks(const char* program, std::FILE* out) : program_(program), out_(out) {}

    void operator()(bool ok, const char* what) {
        if (!ok) {
            std::fprintf(out_, "%s: FAILED: %s\n", program_, what);
            ++failures_;
        }
    }

    int failures() const { return failures_; }

private:
    const char* program_;
    std::FILE* out_;
    int failures_ = 0;
};

// A plugin loaded for a test, unloaded by unload() or at the end of its scope.
class Plugin {
public:
#if defined(_WIN32)
    explicit Plugin(const char* path) : handle_(LoadLibraryA(path)) {}
#else
    explicit Plugin(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
#endif
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;
    ~Plugin() { unload(); }

    explicit operator bool() const { return handle_ != nullptr; }

    //! the exported function name as a Function; null if there is none
    template <class Function>
    Function entry(const char* name) const {
#if defined(_WIN32)
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle_, name)));
#else
        return reinterpret_cast<Function>(dlsym(handle_, name));
#endif
    }

    //! true if it was loaded and is unloaded now
    bool unload() {
        if (handle_ == nullptr) {
            return false;
        }
#if defined(_WIN32)
        const bool done = FreeLibrary(handle_) != 0;
#else
        const bool done = dlclose(handle_) == 0;
#endif
        handle_ = nullptr;
        return done;
    }

private:
#if defined(_WIN32)
    HMODULE handle_;
#else
    void* handle_;
#endif
};

}  // namespace ztest
