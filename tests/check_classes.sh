#!/usr/bin/env bash
# The public headers are the one list of the library's classes; this checks
# everything else that names them against that list:
#  - the sources define exactly the explicit instantiations the headers
#    declare (ZEVOROREZA_EXTERN_TEMPLATE against ZEVOROREZA_TEMPLATE_EXPORT);
#  - every counted class (record, string container, collection) has its
#    handle instantiated, and every collection its own instantiation;
#  - the test type lists of tests/support/all_classes.h hold every record,
#    string container, list and vector collection, and nothing else, the
#    feature lists every record with the feature, and every
#    family's record list runs the record suite, whose instantiation fails to
#    compile for a record without a field table.
#
#   check_classes.sh [SOURCE_DIR]            the checks above
#   check_classes.sh --counts [SOURCE_DIR]   prints the vtables, the
#                                            CreateInstance functions and the
#                                            vector collections (one growPushBack
#                                            and one CreateCopy each) a built
#                                            library must export, and checks nothing
set -euo pipefail
counts=0
if [[ "${1:-}" == --counts ]]; then
    counts=1
    shift
fi
root="${1:-$(dirname "$0")/..}"
cd "$root"
fail=0
problem() {
    echo "check_classes: $*" >&2
    fail=1
}

# Text of the given files with comments removed (of none: nothing, not
# standard input).
code() { perl -0pe 's{//[^\n]*}{}g; s{/\*.*?\*/}{}gs' "$@" </dev/null; }

headers=$(find include/zevororeza -name '*.h' | sort)
exported() { code $1 | { grep -oE 'class ZEVOROREZA_EXPORT [A-Za-z_0-9]+' || true; } | awk '{print $3}' | sort -u; }
# shellcheck disable=SC2086
all_exported=$(exported "$headers")
# shellcheck disable=SC2086
records=$(code $(find include/zevororeza/records -name '*.h') |
    { grep -oE 'class ZEVOROREZA_EXPORT [A-Za-z_0-9]+ : public CZL_ParamImpl' || true; } | awk '{print $3}' | sort -u)
containers=$(code include/zevororeza/core/string_containers.h |
    { grep -oE 'class ZEVOROREZA_EXPORT [A-Za-z_0-9]+ : public CZL_ParamImpl' || true; } | awk '{print $3}' | sort -u)
# alias kind element, for every named collection
# shellcheck disable=SC2086
collections=$(code $headers |
    perl -ne 'print "$1 $2 $3\n" while /using (\w+) = zevororeza::(List|Vector)Collection<(\w+)>;/g' | sort -u)
# shellcheck disable=SC2086
externs=$(code $headers | perl -ne 'print "$1\n" while /ZEVOROREZA_EXTERN_TEMPLATE\(([^;]*)\);/g' | tr -d ' ' | sort)
# shellcheck disable=SC2086
definitions=$(code $(find src -name '*.cpp' | sort) |
    perl -ne 'print "$1\n" while /template class ZEVOROREZA_TEMPLATE_EXPORT ([^;]*);/g' | tr -d ' ' | sort)

n_exported=$(grep -c . <<<"$all_exported" || true)
n_externs=$(grep -c . <<<"$externs" || true)
n_counted=$(( $(grep -c . <<<"$records" || true) + $(grep -c . <<<"$containers" || true) + $(grep -c . <<<"$collections" || true) ))
# No class found is a header the patterns above no longer read, not a
# library without classes.
if ((n_exported == 0 || n_counted == 0)); then
    echo "check_classes: no exported or counted classes found in $root/include/zevororeza" >&2
    exit 1
fi
if ((counts)); then
    # Each exported class and each explicit instantiation has one vtable;
    # each counted class one CreateInstance; each vector collection one
    # growPushBack and one CreateCopy.
    echo "$((n_exported + n_externs)) $n_counted $(awk '$2 == "Vector"' <<<"$collections" | grep -c . || true)"
    exit 0
fi

# -- instantiations: declared once, defined once, for every counted class ----
dups=$(uniq -d <<<"$externs")
[[ -z "$dups" ]] || problem "declared more than once in the headers: $dups"
if [[ "$externs" != "$definitions" ]]; then
    problem "the headers' ZEVOROREZA_EXTERN_TEMPLATE lines and the sources' instantiations differ (< headers, > sources):"$'\n'"$(diff <(echo "$externs") <(echo "$definitions") | grep '^[<>]' || true)"
fi
has_extern() { grep -qxF "$1" <<<"$externs"; }
for c in $records $containers; do
    has_extern "zevororeza::Ptr<$c>" || problem "$c has no handle instantiation (zevororeza::Ptr<$c>)"
done
while read -r alias kind element; do
    [[ -n "$alias" ]] || continue
    has_extern "zevororeza::${kind}Collection<$element>" || problem "$alias is not instantiated (zevororeza::${kind}Collection<$element>)"
    has_extern "zevororeza::Ptr<$alias>" || problem "$alias has no handle instantiation (zevororeza::Ptr<$alias>)"
done <<<"$collections"

# -- the tests' type lists ----------------------------------------------------
# "Name member member ..." for every ::testing::Types list of all_classes.h
lists=$(code tests/support/all_classes.h |
    perl -0ne 'while (/using (\w+) =\s*::testing::Types<(.*?)>;/gs) { my ($n, $t) = ($1, $2); $t =~ s/[\s,]+/ /g; print "$n $t\n" }')
members() { awk -v want="$1" '$1 ~ want { for (i = 2; i <= NF; ++i) print $i }' <<<"$lists" | sort; }
compare() {  # what, expected, listed
    local missing extra
    missing=$(comm -23 <(sort -u <<<"$2" | grep .) <(sort -u <<<"$3" | grep .) || true)
    extra=$(comm -13 <(sort -u <<<"$2" | grep .) <(sort -u <<<"$3" | grep .) || true)
    [[ -z "$missing" ]] || problem "$1 not in tests/support/all_classes.h:" $missing
    [[ -z "$extra" ]] || problem "listed in tests/support/all_classes.h as $1 but not found in the headers:" $extra
}
family_lists=$(awk '$1 ~ /Records$/ && $1 != "AllRecords" {print $1}' <<<"$lists")
listed_records=$(members 'Records$' | grep -vx AllRecords || true)
compare records "$records" "$(awk '$1 ~ /Records$/ && $1 != "AllRecords" { for (i = 2; i <= NF; ++i) print $i }' <<<"$lists")"
dups=$(sort <<<"$listed_records" | uniq -d)
[[ -z "$dups" ]] || problem "records in more than one family list:" $dups
# A feature's list holds the records whose header declares it.
with_copy_data=$(code $(find include/zevororeza/records -name '*.h') |
    grep -oE 'void CopyDataToObj\([A-Za-z_0-9]+\*' | sed -E 's/.*\(([A-Za-z_0-9]+)\*/\1/' | sort -u)
compare "records with CopyDataToObj" "$with_copy_data" "$(members '^RecordsWithCopyDataToObj$')"
compare "string containers" "$containers" "$(members '^StringContainers$')"
compare "list collections" "$(awk '$2 == "List" {print $1}' <<<"$collections")" "$(members '^ListCollections$')"
compare "vector collections" "$(awk '$2 == "Vector" {print $1}' <<<"$collections")" "$(members '^VectorCollections$')"
for family in $family_lists; do
    grep -qE "INSTANTIATE_TYPED_TEST_SUITE_P\(\w+, RecordTest, $family\)" tests/records/*.cpp ||
        problem "$family does not run the record suite (no INSTANTIATE_TYPED_TEST_SUITE_P(..., RecordTest, $family))"
    grep -qE "INSTANTIATE_TYPED_TEST_SUITE_P\(\w+, RecordAllocations, $family\)" tests/records/*.cpp ||
        problem "$family does not run the record suite's allocator cases (RecordAllocations)"
done

((fail == 0)) || exit 1
echo "check_classes: ok ($(grep -c . <<<"$records") records, $(grep -c . <<<"$containers") string containers, $(grep -c . <<<"$collections") collections, $n_externs instantiations)"
