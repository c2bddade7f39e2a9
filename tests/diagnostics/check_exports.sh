#!/usr/bin/env bash
# The export check of the diagnostics build. Besides the exports of the
# normal build, that library exports its hooks and its run-time interface,
# and only those: every export outside the two namespaces below obeys the
# rules of tests/check_exports.sh (159 vtables, 79 factories, no
# standard-library code, no inline constructors, no data but vtables and
# typeinfo). Its global state and its report at exit are expected here, so
# the load-time rule of that script does not apply.
set -euo pipefail
lib="$1"
fail() { echo "check_exports (diagnostics): $*" >&2; exit 1; }

own='zevororeza::(diagnostics|library_built_with_ZEVOROREZA_DIAGNOSTICS)::'
all=$(nm -DC --defined-only "$lib")
diag=$(grep -E "^[0-9a-f]+ [A-Za-z] $own" <<<"$all" || true)
symbols=$(grep -Ev "^[0-9a-f]+ [A-Za-z] $own" <<<"$all" || true)

for hook in addRef release destroying; do
    grep -q "library_built_with_ZEVOROREZA_DIAGNOSTICS::$hook(CZL_ParamImpl\*)" <<<"$diag" ||
        fail "the hook $hook is not exported"
done
grep -q 'zevororeza::diagnostics::classStats(char const\*)' <<<"$diag" || fail "the statistics are not exported"
undeclared=$(grep -Ev ' T ' <<<"$diag" || true)
[[ -z "$undeclared" ]] || fail "the diagnostics export data, not functions:"$'\n'"$undeclared"

vtables=$(grep -c ' vtable for ' <<<"$symbols" || true)
factories=$(grep -c '::CreateInstance()$' <<<"$symbols" || true)
[[ "$vtables" == 159 ]] || fail "expected 159 exported vtables, found $vtables"
[[ "$factories" == 79 ]] || fail "expected 79 exported CreateInstance, found $factories"
foreign=$(grep -E '^[0-9a-f]+ [A-Za-z] (void |bool )?(std::|__gnu_cxx::)' <<<"$symbols" || true)
[[ -z "$foreign" ]] || fail "standard-library code is exported:"$'\n'"$foreign"
placement=$(grep -E '^[0-9a-f]+ [A-Za-z] operator (new|delete)' <<<"$symbols" || true)
[[ -z "$placement" ]] || fail "operator new or delete is exported:"$'\n'"$placement"
ctors=$(grep -E '^[0-9a-f]+ [A-Za-z] ([A-Za-z_0-9]+)::\1\(' <<<"$symbols" || true)
[[ -z "$ctors" ]] || fail "inline constructors of records are exported:"$'\n'"$ctors"
data=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[BbDdGgSsRr]$/ {print $3}' | grep -Ev '^_ZT[VIS]' || true)
[[ -z "$data" ]] || fail "global data is exported: $data"
echo "check_exports (diagnostics): ok ($vtables vtables, $factories factories, $(wc -l <<<"$diag") diagnostics functions)"
