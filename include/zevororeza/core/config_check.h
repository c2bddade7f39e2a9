// Compile-time refusal of a module that cannot work with this library.
//
// Records hold standard-library types (strings, lists, vectors, maps) whose
// layout depends on how a module is compiled. A module built with settings
// other than the library's would link and then read the library's objects
// with the wrong layout. Each setting that changes the layout is therefore
// recorded when the library is configured (zevororeza/config.h) and compared
// here, in every module that includes a header of the library, the library's
// own sources included:
//
//   - the language: C++17 or later;
//   - the standard library (libstdc++, libc++, the MSVC library);
//   - libstdc++: _GLIBCXX_USE_CXX11_ABI and _GLIBCXX_DEBUG;
//   - the diagnostics build (ZEVOROREZA_DIAGNOSTICS): its inline AddRef and
//     Release call hooks that only that library has. A module may state the
//     mode it expects by defining ZEVOROREZA_DIAGNOSTICS to 0 or 1; otherwise
//     it takes the library's. A module compiled for the diagnostics build
//     does not link with a normal library (the hooks are missing); one
//     compiled for the normal build whose Release destroys an object of a
//     diagnostics library is stopped there with a message;
//   - MSVC: the iterator debug level and the runtime library (static or DLL,
//     release or debug), compared with the library's build here and
//     recorded in every object file through #pragma detect_mismatch, so the
//     linker also refuses to mix objects that disagree.
//
// A further setting takes one line in config.h.in, its detection in
// cmake/RecordConfig.cmake and one comparison block below.
#pragma once

#if defined(_MSVC_LANG)
#define ZEVOROREZA_CPLUSPLUS_ _MSVC_LANG
#else
#define ZEVOROREZA_CPLUSPLUS_ __cplusplus
#endif
#if ZEVOROREZA_CPLUSPLUS_ < 201703L
#error "zevororeza needs C++17 or later: compile this module with -std=c++17 (MSVC: /std:c++17) or a later standard"
#else

#include <cstddef>  // any standard header: defines the standard library's own macros

#include <zevororeza/config.h>

// -- the standard library ---------------------------------------------------

#if defined(_LIBCPP_VERSION)
#define ZEVOROREZA_CLIENT_STDLIB_ 2
#elif defined(__GLIBCXX__)
#define ZEVOROREZA_CLIENT_STDLIB_ 1
#elif defined(_MSVC_STL_VERSION)
#define ZEVOROREZA_CLIENT_STDLIB_ 3
#else
#define ZEVOROREZA_CLIENT_STDLIB_ 0
#endif

#if ZEVOROREZA_CLIENT_STDLIB_ != ZEVOROREZA_BUILT_STDLIB
#if ZEVOROREZA_BUILT_STDLIB == 1 && ZEVOROREZA_CLIENT_STDLIB_ == 2
#error \
    "zevororeza was built with libstdc++ but this module uses libc++ (-stdlib=libc++): their strings and containers differ; build the module with libstdc++"
#elif ZEVOROREZA_BUILT_STDLIB == 2 && ZEVOROREZA_CLIENT_STDLIB_ == 1
#error \
    "zevororeza was built with libc++ but this module uses libstdc++: their strings and containers differ; build the module with -stdlib=libc++"
#else
#error \
    "zevororeza was built with another C++ standard library than this module uses: their strings and containers differ; build both with the same one"
#endif
#endif

// -- libstdc++: string ABI and debug containers -----------------------------

#if ZEVOROREZA_CLIENT_STDLIB_ == 1
#if _GLIBCXX_USE_CXX11_ABI != ZEVOROREZA_BUILT_CXX11_ABI
#if ZEVOROREZA_BUILT_CXX11_ABI
#error \
    "zevororeza was built with _GLIBCXX_USE_CXX11_ABI=1 but this module with _GLIBCXX_USE_CXX11_ABI=0: std::basic_string and std::list have another layout; remove -D_GLIBCXX_USE_CXX11_ABI=0"
#else
#error \
    "zevororeza was built with _GLIBCXX_USE_CXX11_ABI=0 but this module with _GLIBCXX_USE_CXX11_ABI=1: std::basic_string and std::list have another layout; build the module with -D_GLIBCXX_USE_CXX11_ABI=0"
#endif
#endif

#if defined(_GLIBCXX_DEBUG) && !ZEVOROREZA_BUILT_GLIBCXX_DEBUG
#error \
    "zevororeza was built without _GLIBCXX_DEBUG but this module defines it: the debug containers have another layout; remove -D_GLIBCXX_DEBUG (-D_GLIBCXX_ASSERTIONS checks accesses and keeps the layout)"
#elif !defined(_GLIBCXX_DEBUG) && ZEVOROREZA_BUILT_GLIBCXX_DEBUG
#error \
    "zevororeza was built with _GLIBCXX_DEBUG but this module is not: the debug containers have another layout; build the module with -D_GLIBCXX_DEBUG"
#endif
#endif

// -- the diagnostics build -------------------------------------------------

#if !defined(ZEVOROREZA_DIAGNOSTICS)
#define ZEVOROREZA_DIAGNOSTICS ZEVOROREZA_BUILT_DIAGNOSTICS
#elif ZEVOROREZA_DIAGNOSTICS && !ZEVOROREZA_BUILT_DIAGNOSTICS
#error \
    "zevororeza was built without ZEVOROREZA_DIAGNOSTICS but this module asks for the diagnostics build (ZEVOROREZA_DIAGNOSTICS=1): use a library configured with -DZEVOROREZA_DIAGNOSTICS=ON, or drop the definition"
#elif !ZEVOROREZA_DIAGNOSTICS && ZEVOROREZA_BUILT_DIAGNOSTICS
#error \
    "zevororeza was built with ZEVOROREZA_DIAGNOSTICS but this module asks for the normal build (ZEVOROREZA_DIAGNOSTICS=0): a module must count through the diagnostics hooks of this library; drop the definition"
#endif

// -- MSVC: iterator debug level and runtime library -------------------------

#if defined(_MSC_VER)
// Microsoft's library defines _ITERATOR_DEBUG_LEVEL in <yvals.h>, which
// <cstddef> does not include: without it the value recorded would depend on
// what the module included first.
#if __has_include(<yvals.h>)
#include <yvals.h>
#endif
#if defined(_ITERATOR_DEBUG_LEVEL)
#define ZEVOROREZA_CLIENT_ITERATOR_DEBUG_LEVEL_ _ITERATOR_DEBUG_LEVEL
#else
#define ZEVOROREZA_CLIENT_ITERATOR_DEBUG_LEVEL_ -1
#endif
#if defined(_DLL) && defined(_DEBUG)
#define ZEVOROREZA_CLIENT_RUNTIME_ 4
#elif defined(_DLL)
#define ZEVOROREZA_CLIENT_RUNTIME_ 3
#elif defined(_DEBUG)
#define ZEVOROREZA_CLIENT_RUNTIME_ 2
#else
#define ZEVOROREZA_CLIENT_RUNTIME_ 1
#endif

// A client of the DLL links only its import library, which carries no
// linker directive: the build's own settings are compared here.
#if ZEVOROREZA_BUILT_RUNTIME != 0 && ZEVOROREZA_CLIENT_RUNTIME_ != ZEVOROREZA_BUILT_RUNTIME
#if ZEVOROREZA_BUILT_RUNTIME == 3
#error \
    "zevororeza was built with the release DLL runtime (/MD) but this module uses another (a Debug build takes /MDd): the strings and containers have another layout; build the module with /MD, or use a Debug build of the library"
#elif ZEVOROREZA_BUILT_RUNTIME == 4
#error \
    "zevororeza was built with the debug DLL runtime (/MDd) but this module uses another (a Release build takes /MD): the strings and containers have another layout; build the module with /MDd, or use a Release build of the library"
#elif ZEVOROREZA_BUILT_RUNTIME == 1
#error \
    "zevororeza was built with the static release runtime (/MT) but this module uses another: the strings, containers and heaps differ; build the module with /MT"
#else
#error \
    "zevororeza was built with the static debug runtime (/MTd) but this module uses another: the strings, containers and heaps differ; build the module with /MTd"
#endif
#elif ZEVOROREZA_BUILT_RUNTIME != 0 && ZEVOROREZA_CLIENT_ITERATOR_DEBUG_LEVEL_ != ZEVOROREZA_BUILT_ITERATOR_DEBUG_LEVEL
#error \
    "zevororeza was built with another _ITERATOR_DEBUG_LEVEL than this module's: the containers have another layout; remove the module's own definition of _ITERATOR_DEBUG_LEVEL"
#endif

// Between object files linked together, the linker compares these too.
#define ZEVOROREZA_STRINGIFY2_(x) #x
#define ZEVOROREZA_STRINGIFY_(x) ZEVOROREZA_STRINGIFY2_(x)
#pragma detect_mismatch("zevororeza_iterator_debug_level", \
                        ZEVOROREZA_STRINGIFY_(ZEVOROREZA_CLIENT_ITERATOR_DEBUG_LEVEL_))
#pragma detect_mismatch("zevororeza_diagnostics", ZEVOROREZA_STRINGIFY_(ZEVOROREZA_DIAGNOSTICS))
#if ZEVOROREZA_CLIENT_RUNTIME_ == 4
#pragma detect_mismatch("zevororeza_runtime_library", "MDd_DynamicDebug")
#elif ZEVOROREZA_CLIENT_RUNTIME_ == 3
#pragma detect_mismatch("zevororeza_runtime_library", "MD_DynamicRelease")
#elif ZEVOROREZA_CLIENT_RUNTIME_ == 2
#pragma detect_mismatch("zevororeza_runtime_library", "MTd_StaticDebug")
#else
#pragma detect_mismatch("zevororeza_runtime_library", "MT_StaticRelease")
#endif
#endif

#endif  // C++17 or later
