#!/usr/bin/env bash
# The export check of the diagnostics build. Besides the exports of the
# normal build, that library exports its hooks and its run-time interface,
# and only those: every export outside the two namespaces below obeys the
# rules of tests/check_exports.sh (a vtable per class, a factory per counted
# class, no standard-library code, no inline constructors, no data but
# vtables and typeinfo). Its global state and its report at exit are
# expected here, so the load-time rule of that script does not apply.
# usage: check_exports.sh LIBRARY VTABLES FACTORIES VECTORS (tests/class_counts.cpp)
set -euo pipefail
lib="$1"
fail() { echo "check_exports (diagnostics): $*" >&2; exit 1; }

own='zevororeza::(diagnostics|library_built_with_ZEVOROREZA_DIAGNOSTICS)::'
all=$(nm -DC --defined-only "$lib")
diag=$(grep -E "^[0-9a-f]+ [A-Za-z] $own" <<<"$all" || true)

for hook in addRef release destroying; do
    grep -q "library_built_with_ZEVOROREZA_DIAGNOSTICS::$hook(CZL_ParamImpl\*)" <<<"$diag" ||
        fail "the hook $hook is not exported"
done
grep -q 'zevororeza::diagnostics::classStats(char const\*)' <<<"$diag" || fail "the statistics are not exported"
undeclared=$(grep -Ev ' T ' <<<"$diag" || true)
[[ -z "$undeclared" ]] || fail "the diagnostics export data, not functions:"$'\n'"$undeclared"

"$(dirname "$0")/../check_exports.sh" --counts "$2" "$3" "$4" --except "$own" --with-load-code "$lib"
echo "check_exports (diagnostics): ok ($(wc -l <<<"$diag") diagnostics functions)"
