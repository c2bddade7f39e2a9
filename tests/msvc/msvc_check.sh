#!/usr/bin/env bash
# The library in the Microsoft ABI, from Debian packages only: clang-cl with
# libc++'s headers, Wine's C runtime and Windows headers and the stand-ins in
# standins/ (toolchain.cmake). The library does not link here (there is no
# C++ runtime for this target), so its checks read compiled objects; the
# dll mode links a small DLL that needs no runtime.
#
#   msvc_check.sh configure ARCH SOURCE_DIR BUILD_DIR
#       configures the project with toolchain.cmake (x86_64 or i686) and
#       compiles the library's objects with the build's own flags
#   msvc_check.sh examples SOURCE_DIR BUILD_DIR
#       the examples compile with the build's own flags
#   msvc_check.sh exports SOURCE_DIR BUILD_DIR
#       the export check (check_exports.py, with the counts CMake computes
#       from the class lists in ZEVOROREZA_CLASS_COUNTS) on the library's objects: their
#       export directives name one vtable for each exported class and
#       explicit instantiation, CreateInstance for each counted class, and
#       nothing but members of the library's classes (nothing from std::, no
#       data but vtables); no object has an entry in the C runtime's
#       initialiser tables
#   msvc_check.sh planted SOURCE_DIR BUILD_DIR
#       the export check must refuse the library's objects with one source
#       recompiled from a scratch copy that lost one explicit instantiation,
#       and with one that has a static initialiser of its own
#   msvc_check.sh headers SOURCE_DIR BUILD_DIR
#       every public header compiles alone, as the library and as a client,
#       and with <windows.h>'s min and max macros in force
#   msvc_check.sh clients SOURCE_DIR BUILD_DIR
#       client sources compile; a client imports the library's members,
#       inline ones included, and keeps its own instantiations local
#   msvc_check.sh include-order SOURCE_DIR BUILD_DIR
#       two units that include the library before and after <string> record
#       the same detect_mismatch values
#   msvc_check.sh runtime SOURCE_DIR BUILD_DIR
#       a /MDd client of the (/MD, Release) build is refused at compile time
#   msvc_check.sh test-flags ARCH SOURCE_DIR TEST_BUILD_DIR
#       the test tree configured for clang-cl in a build of its own: the
#       test code's own flags are in clang-cl's spelling (/Od for the
#       unoptimised static form, never -O0, which clang-cl ignores with a
#       warning) and compile under /WX (with a unit of the library's
#       headers: GoogleTest does not compile against these headers); the
#       C++20 program is configured, its flags in clang-cl's spelling too
#   msvc_check.sh dll ARCH FAULT SOURCE_DIR DLL_DIR
#       check_exports.py on a small DLL that lld-link links without a
#       runtime (standin_dll/), in DLL_DIR/FAULT: it passes the DLL as
#       written (FAULT none) and refuses each planted fault
#       (no-instantiation, std-export, static-init, data) with the message
#       of the rule it breaks
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "msvc_check $mode: $*" >&2; exit 1; }
mode=$1
shift

readobj=llvm-readobj-14
check_exports=$here/../check_exports.py
# "VTABLES FACTORIES VECTORS", from the class lists (set by CMake for the
# export checks; the other modes do not need it).
counts=${ZEVOROREZA_CLASS_COUNTS:-}

# The library's compile command for one source, from the configured build.
library_command() {
    local build=$1 source=$2 target
    target=$(cd "$build" && ninja -t targets all | cut -d: -f1 | grep -F "zevororeza.dir/$source.obj" | head -n 1)
    [[ -n "$target" ]] || fail "no object for $source in $build"
    (cd "$build" && ninja -t commands "$target" | tail -n 1)
}
# The arguments of a compile command, without its compiler, that another
# compilation with the same settings keeps, one a line: not its output,
# source or include listing; with --client, not the library's export define.
compile_args() {
    local client= w
    [[ "$1" == --client ]] && client=1 && shift
    for w in "$@"; do
        case "$w" in
        /showIncludes | /Fo* | /Fd* | -c | -- | *.cpp) ;;
        -Dzevororeza_EXPORTS) [[ -n "$client" ]] || printf '%s\n' "$w" ;;
        *) printf '%s\n' "$w" ;;
        esac
    done
}
# A client's flags: the library's, without its export define, output or source.
client_flags() {
    local cmd words
    cmd=$(library_command "$1" src/core/param_impl.cpp)
    read -ra words <<<"$cmd"
    compile_args --client "${words[@]:1}"
}
compiler() { read -r c _ <<<"$(library_command "$1" src/core/param_impl.cpp)" && echo "$c"; }

# The library's objects, one a line.
library_objects() { find "$1/CMakeFiles/zevororeza.dir" -name '*.obj' | sort; }

case "$mode" in
configure)
    arch=$1 root=$2 build=$3
    rm -rf "$build"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" -DZEVOROREZA_MSVC_ARCH="$arch" \
        -DZEVOROREZA_BUILD_TESTS=OFF -DZEVOROREZA_BUILD_EXAMPLES=ON -DZEVOROREZA_INSTALL=OFF >"$build.log" 2>&1 ||
        { cat "$build.log" >&2; fail "configure failed"; }
    mapfile -t objs < <(cd "$build" && ninja -t targets all | grep -E '^CMakeFiles/zevororeza\.dir/[^:]*\.obj:' | cut -d: -f1)
    ((${#objs[@]})) || fail "no objects to compile in $build"
    (cd "$build" && ninja -k 0 "${objs[@]}")
    echo "msvc_check configure: $arch library compiled ($(echo ${#objs[@]}) objects)"
    ;;
examples)
    root=$1 build=$2
    mapfile -t objs < <(cd "$build" && ninja -t targets all | grep -E '^examples/[^:]*\.obj:' | cut -d: -f1)
    ((${#objs[@]})) || fail "no example objects in $build"
    (cd "$build" && ninja -k 0 "${objs[@]}") || fail "examples do not compile"
    echo "msvc_check examples: ok (${#objs[@]} example sources compiled)"
    ;;
exports)
    # Checked on the objects: a DLL linked with Microsoft's runtime merges
    # .CRT into .rdata, where the linked initialiser tables cannot be told apart.
    root=$1 build=$2
    mapfile -t objs < <(library_objects "$build")
    n_sources=$(cd "$build" && ninja -t targets all | grep -cE '^CMakeFiles/zevororeza\.dir/[^:]*\.obj:')
    ((${#objs[@]} == n_sources)) || fail "${#objs[@]} library objects compiled of $n_sources"
    [[ -n "$counts" ]] || fail "ZEVOROREZA_CLASS_COUNTS is not set"
    # shellcheck disable=SC2086 # three numbers
    summary=$("$check_exports" --counts $counts "${objs[@]}") || fail "the library's objects are refused"
    echo "msvc_check exports: ok ($summary)"
    ;;
planted)
    # One source loses the instantiations of its records' handles; the
    # export check must refuse the objects that result.
    root=$1 build=$2 scratch=$build/planted
    rm -rf "$scratch" && mkdir -p "$scratch"
    source=$(grep -lE '^ZEVOROREZA_DEFINE_FAMILY\(' -r "$root/src" --include='*.cpp' | sort | head -n 1)
    rel=${source#"$root"/}
    sed -E 's/^ZEVOROREZA_DEFINE_FAMILY\((\w+)\)$/\1_RECORDS(ZEVOROREZA_DEFINE_COUNTED) \1_LISTS(ZEVOROREZA_INSTANTIATE_LIST) \1_VECTORS(ZEVOROREZA_INSTANTIATE_VECTOR)/' \
        "$source" >"$scratch/planted.cpp"
    ! cmp -s "$source" "$scratch/planted.cpp" || fail "no family definitions to plant a fault in: $rel"
    cmd=$(library_command "$build" "$rel")
    read -ra words <<<"$cmd"
    mapfile -t args < <(compile_args "${words[@]:1}")
    # The scratch copy's quoted includes resolve from the source's folder.
    "${words[0]}" "${args[@]}" -I"$(dirname "$source")" /Fo"$scratch/planted.obj" -c -- "$scratch/planted.cpp"
    mapfile -t objs < <(find "$build/CMakeFiles/zevororeza.dir" -name '*.obj' ! -path "*/$rel.obj" | sort)
    # Refused (status 1) with the reason of the rule the fault breaks, and no other.
    refused() {
        local what=$1 reason=$2 out status
        shift 2
        # shellcheck disable=SC2086 # three numbers
        out=$("$check_exports" --counts $counts "$@" 2>&1) && status=0 || status=$?
        ((status == 1)) || fail "the check did not refuse the objects $what (status $status): $out"
        grep -qE "$reason" <<<"$out" || fail "the objects $what were refused for another reason: $out"
        (($(grep -c '^check_exports: ' <<<"$out") == 1)) || fail "the objects $what were refused for more than one reason: $out"
        echo "${out#check_exports: }"
    }
    out=$(refused "without the handles of $rel" 'expected [0-9]+ exported vtables' "${objs[@]}" "$scratch/planted.obj") || exit 1
    # The same source with a static initialiser of its own.
    { cat "$source" && printf '\nint zevororeza_planted_source();\nstatic int planted_init = zevororeza_planted_source();\n'; } \
        >"$scratch/planted_init.cpp"
    "${words[0]}" "${args[@]}" -I"$(dirname "$source")" /Fo"$scratch/planted_init.obj" -c -- "$scratch/planted_init.cpp"
    init_out=$(refused "with a static initialiser" 'planted_init.obj runs code at load or unload: .CRT[$]XCU' \
        "${objs[@]}" "$scratch/planted_init.obj") || exit 1
    echo "msvc_check planted: ok (refused without the handles of $rel: $out; refused a static initialiser: $init_out)"
    ;;
headers)
    root=$1 build=$2
    mapfile -t flags < <(client_flags "$build")
    cc=$(compiler "$build")
    mkdir -p "$build/headers"
    n=0
    while read -r header; do
        rel=${header#"$root"/include/}
        for side in library client minmax; do
            extra=()
            case $side in
            library) extra=(-Dzevororeza_EXPORTS) ;;
            client) ;;
            minmax) extra=(-FIwindows.h) ;;
            esac
            printf '#include <%s>\n#include <%s>\n' "$rel" "$rel" >"$build/headers/unit.cpp"
            "$cc" "${flags[@]}" "${extra[@]}" /Fo"$build/headers/unit.obj" -c -- "$build/headers/unit.cpp" ||
                fail "$rel does not compile alone ($side)"
        done
        n=$((n + 1))
    done < <(find "$root/include" -name '*.h' | sort)
    # The test support that compiles without GoogleTest, with the macros in force.
    printf '#include <windows.h>\n#include "support/threads.h"\n' >"$build/headers/threads.cpp"
    "$cc" "${flags[@]}" -I"$root/tests" /Fo"$build/headers/threads.obj" -c -- "$build/headers/threads.cpp" ||
        fail "tests/support/threads.h does not compile with <windows.h>'s min and max"
    echo "msvc_check headers: ok ($n headers alone, as library, client and under min/max macros; threads.h)"
    ;;
clients)
    root=$1 build=$2
    mapfile -t flags < <(client_flags "$build")
    cc=$(compiler "$build")
    mkdir -p "$build/clients"
    for src in tests/clients/idioms.cpp tests/consumer/main.cpp; do
        obj="$build/clients/$(basename "${src%.cpp}").obj"
        "$cc" "${flags[@]}" -I"$root/tests" /Fo"$obj" -c -- "$root/$src" || fail "$src does not compile"
    done
    # A client's own instantiation of the library's handle template.
    cat >"$build/clients/local.cpp" <<'EOF'
#include <zevororeza/zevororeza.h>
class Local : public CZL_ParamImpl {
public:
    static Local* CreateInstance() { return new Local; }
};
int use_shared() {
    CContactDataPtr shared(true);
    return 1;
}
int use_local() {
    zevororeza::Ptr<Local> local;
    return 2;
}
EOF
    "$cc" "${flags[@]}" /Fo"$build/clients/local.obj" -c -- "$build/clients/local.cpp" || fail "the client does not compile"
    symbols=$(llvm-nm-14 "$build/clients/local.obj")
    # Inline members of the library's instantiations come from the DLL (the
    # client may inline them, never define them).
    grep -qE ' U __imp_\?\?1\?\$Ptr@VCContactData@@@zevororeza@@' <<<"$symbols" ||
        fail "the client does not import Ptr<CContactData>'s destructor"
    ! grep -qE ' [TtW] \?\?[01]\?\$Ptr@VCContactData@@@zevororeza@@' <<<"$symbols" ||
        fail "the client emits Ptr<CContactData>'s members itself"
    grep -qE ' [TtW] .*\?\$Ptr@VLocal@@@zevororeza@@' <<<"$symbols" || fail "the client's own instantiation is not local"
    ! grep -qF '__imp_??$Ptr@VLocal' <<<"$symbols" && ! grep -qE '__imp_[^ ]*\$Ptr@VLocal@@' <<<"$symbols" ||
        fail "the client's own instantiation is imported"
    echo "msvc_check clients: ok (idioms.cpp, consumer; inline members imported, local instantiation local)"
    ;;
include-order)
    root=$1 build=$2
    mapfile -t flags < <(client_flags "$build")
    cc=$(compiler "$build")
    mkdir -p "$build/mismatch"
    printf '#include <zevororeza/zevororeza.h>\n#include <string>\nint first() { return 1; }\n' >"$build/mismatch/library_first.cpp"
    printf '#include <string>\n#include <zevororeza/zevororeza.h>\nint second() { return 2; }\n' >"$build/mismatch/string_first.cpp"
    for unit in library_first string_first; do
        "$cc" "${flags[@]}" /Fo"$build/mismatch/$unit.obj" -c -- "$build/mismatch/$unit.cpp" || fail "$unit.cpp does not compile"
    done
    records() { "$readobj" --coff-directives "$1" | grep -oE '/FAILIFMISMATCH:("[^"]*"|[^ ]*)' | sort; }
    a=$(records "$build/mismatch/library_first.obj")
    b=$(records "$build/mismatch/string_first.obj")
    [[ -n "$a" ]] || fail "no detect_mismatch records"
    [[ "$a" == "$b" ]] || fail "the records depend on include order:"$'\n'"$(diff <(echo "$a") <(echo "$b") || true)"
    ! grep -q '_ITERATOR_DEBUG_LEVEL' <<<"$a" || fail "a record holds the macro's name, not its value: $a"
    echo "msvc_check include-order: ok (the same records whatever the include order)"
    ;;
runtime)
    root=$1 build=$2
    mapfile -t flags < <(client_flags "$build")
    cc=$(compiler "$build")
    mkdir -p "$build/runtime"
    printf '#include <zevororeza/zevororeza.h>\nint first() { return 1; }\n' >"$build/runtime/client.cpp"
    "$cc" "${flags[@]}" /Fo"$build/runtime/release.obj" -c -- "$build/runtime/client.cpp" || fail "a /MD client does not compile"
    # The build was configured Release (/MD): a /MDd client must be refused.
    if out=$("$cc" "${flags[@]/-MD/-MDd}" -MDd /Fo"$build/runtime/debug.obj" -c -- "$build/runtime/client.cpp" 2>&1); then
        fail "a /MDd client of a /MD build compiles"
    fi
    grep -qiE 'error.*(debug|_DEBUG|MDd|runtime)' <<<"$out" || fail "a /MDd client is refused, but not by the library's check: $out"
    echo "msvc_check runtime: ok (a /MD client compiles, a /MDd client is refused)"
    ;;
test-flags)
    arch=$1 root=$2 build=$3
    rm -rf "$build" && mkdir -p "$(dirname "$build")"
    # The test programs' extra flags, set as the sanitizer presets set them,
    # in clang-cl's spelling: /Z7 for their -g1 (not /Od for their -O0,
    # which would hide whether the static form gets its own).
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" -DZEVOROREZA_MSVC_ARCH="$arch" \
        -DZEVOROREZA_BUILD_TESTS=ON -DZEVOROREZA_TEST_CXX_FLAGS=/Z7 -DZEVOROREZA_BUILD_EXAMPLES=OFF \
        -DZEVOROREZA_INSTALL=OFF >"$build.log" 2>&1 || { cat "$build.log" >&2; fail "configure failed"; }
    unit_command() {
        local target
        target=$(cd "$build" && ninja -t targets all | cut -d: -f1 | grep -F "tests/CMakeFiles/$1.dir/core/base_test.cpp.obj" | head -n 1)
        [[ -n "$target" ]] || fail "no $1 in the test tree"
        (cd "$build" && ninja -t commands "$target" | tail -n 1)
    }
    static=$(unit_command zevororeza_tests_static)
    dll_form=$(unit_command zevororeza_tests)
    # The command is a shell command line: its quoted defines hold spaces.
    eval "words=($static)"
    ! grep -qE '(^| )-O0( |$)' <<<"$static" || fail "the static form's test code is given -O0: $static"
    # Unoptimised: /Od after the build's own /O2.
    last=$(printf '%s\n' "${words[@]}" | grep -E '^[/-]O[d0-9sx]$' | tail -n 1)
    [[ "$last" == /Od ]] || fail "the static form's test code is built with ${last:-no optimisation flag}, not /Od: $static"
    grep -qE '(^| )/Z7( |$)' <<<"$static" || fail "ZEVOROREZA_TEST_CXX_FLAGS did not reach the test code: $static"
    ! grep -qE '(^| )[/-]Od( |$)' <<<"$dll_form" || fail "the DLL form's test code is unoptimised too: $dll_form"
    # The static form's flags, with a unit of the library's headers for its
    # source, must compile: /WX turns a flag clang-cl ignores into an error.
    mapfile -t args < <(compile_args "${words[@]:1}")
    printf '#include <zevororeza/zevororeza.h>\nint unit() { CContactDataPtr contact(true); return 1; }\n' >"$build/unit.cpp"
    "${words[0]}" "${args[@]}" /Fo"$build/unit.obj" -c -- "$build/unit.cpp" ||
        fail "the static form's test flags do not compile under /WX"
    # The C++20 program is configured, as C++20 in clang-cl's spelling, and
    # its flags compile the same unit under /WX.
    cxx20=$(cd "$build" && ninja -t targets all | cut -d: -f1 | grep -F "tests/CMakeFiles/zevororeza_cxx20_tests.dir/" | head -n 1 || true)
    [[ -n "$cxx20" ]] || fail "the C++20 program zevororeza_cxx20_tests is not configured (ZEVOROREZA_HAVE_CXX20: $(
        sed -n 's/^ZEVOROREZA_HAVE_CXX20:INTERNAL=//p' "$build/CMakeCache.txt"))"
    cxx20_command=$(cd "$build" && ninja -t commands "$cxx20" | tail -n 1)
    eval "words=($cxx20_command)"
    printf '%s\n' "${words[@]}" | grep -qE '^[/-]std:c\+\+(20|latest)$' ||
        fail "the C++20 program is not compiled as C++20: $cxx20_command"
    mapfile -t args < <(compile_args "${words[@]:1}")
    "${words[0]}" "${args[@]}" /Fo"$build/unit20.obj" -c -- "$build/unit.cpp" ||
        fail "the C++20 program's flags do not compile under /WX"
    echo "msvc_check test-flags: ok ($arch: the static form's test code at /Od, /Z7 added, compiles under /WX; the C++20 program configured)"
    ;;
dll)
    arch=$1 fault=$2 root=$3 build=$4
    case $fault in
    none) define=() expected='' ;;
    no-instantiation) define=(-DZSTANDIN_PLANT_NO_INSTANTIATION) expected='expected 5 exported vtables, found 4' ;;
    std-export) define=(-DZSTANDIN_PLANT_STD_EXPORT) expected='standard-library code is exported:.*[?]value@planted_helper@std@@' ;;
    static-init) define=(-DZSTANDIN_PLANT_STATIC_INIT) expected='initialiser tables [(][.]CRT[)] have 1 entries' ;;
    data) define=(-DZSTANDIN_PLANT_DATA) expected='data other than vtables and type information is exported:[ ]+[?]s_planted@CRecord@@' ;;
    *) fail "no fault $fault" ;;
    esac
    case $arch in
    x86_64) machine=X64 ;;
    i686) machine=X86 ;;
    *) fail "no architecture $arch" ;;
    esac
    dir=$build/$fault && rm -rf "$dir" && mkdir -p "$dir"
    # No runtime to link: no security cookie (/GS-), no RTTI (/GR-), no
    # default libraries named in the object (/Zl), no entry point.
    clang-cl-14 --target="$arch-pc-windows-msvc" /O2 /W4 /WX /GS- /GR- /Zl "${define[@]}" \
        /Fo"$dir/library.obj" -c -- "$here/standin_dll/library.cpp" || fail "the stand-in DLL does not compile"
    lld-link-14 /NOLOGO /DLL /NOENTRY /NODEFAULTLIB /MACHINE:$machine /OUT:"$dir/standin.dll" "$dir/library.obj" ||
        fail "the stand-in DLL does not link"
    # The classes of standin_dll/library.cpp: CBase, CRecord, CNote and the
    # handle's two instantiations have vtables, the two records CreateInstance.
    if out=$("$check_exports" --counts 5 2 0 "$dir/standin.dll" 2>&1); then
        [[ $fault == none ]] || fail "the check passed the DLL with $fault planted: $out"
        echo "msvc_check dll: ok ($arch: $out)"
    else
        [[ $fault != none ]] || fail "the check refused the stand-in DLL: $out"
        grep -qE "$expected" <<<"$(tr '\n' ' ' <<<"$out")" || fail "$fault refused for another reason: $out"
        echo "msvc_check dll: ok ($arch, $fault refused: $out)"
    fi
    ;;
*)
    echo "usage: see the head of $0" >&2
    exit 2
    ;;
esac
