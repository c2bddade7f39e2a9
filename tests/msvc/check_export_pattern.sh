#!/usr/bin/env bash
# Compiles export_pattern.cpp in MSVC mode, as the library and as a client,
# against a generated export header, and checks what each side exports or
# imports. usage: check_export_pattern.sh CLANGXX LLVM_READOBJ LLVM_NM INCLUDE_DIR WORK_DIR
set -euo pipefail
clang=$1 readobj=$2 nm=$3 include=$4 work=$5
src="$(dirname "$0")/export_pattern.cpp"
fail() { echo "msvc export pattern: $*" >&2; exit 1; }
mkdir -p "$work"
flags=(--target=x86_64-pc-windows-msvc -fms-extensions -fms-compatibility -std=c++17 -O0
       -Wall -Wextra -Werror -I"$include" -c "$src")
"$clang" "${flags[@]}" -Dzevororeza_EXPORTS -o "$work/library.obj"
"$clang" "${flags[@]}" -o "$work/client.obj"

exports=$("$readobj" --coff-directives "$work/library.obj")
for member in '??0?$Box@URec@@@@QEAA@XZ' '?get@?$Box@URec@@@@QEBAHXZ' '?set@?$Box@URec@@@@QEAAXH@Z' \
              '??_7?$Box@URec@@@@6B@'; do
    grep -qF "/EXPORT:\"$member\"" <<<"$exports" || fail "the library does not export $member"
done
symbols=$("$nm" "$work/client.obj")
for member in '??0?$Box@URec@@@@QEAA@XZ' '?get@?$Box@URec@@@@QEBAHXZ' '?set@?$Box@URec@@@@QEAAXH@Z'; do
    grep -qF " U __imp_$member" <<<"$symbols" || fail "the client does not import $member"
done
grep -qF ' T ?get@?$Box@ULocal@@@@QEBAHXZ' <<<"$symbols" || fail "the client's own instantiation is not local"
! grep -qF '__imp_??0?$Box@ULocal' <<<"$symbols" || fail "the client's own instantiation is imported"
echo "msvc export pattern: ok (inline members exported by the library, imported by clients; local instantiations local)"
