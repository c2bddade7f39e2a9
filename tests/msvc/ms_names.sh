# The export rules for Microsoft-mangled names, sourced by msvc_check.sh (the
# objects' export directives) and check_exports_pe.sh (a linked DLL's export
# table). The caller defines fail MESSAGE, which must not return.
#
#   ms_check_names NAMES VTABLES FACTORIES VECTORS
#       NAMES: a file of exported names, one a line, ",DATA" after those that
#       are data. There must be VTABLES vtables, FACTORIES CreateInstance
#       functions, VECTORS growPushBack and CreateCopy members (one of each
#       per vector collection), and nothing but members of the library's classes: no C
#       names, nothing from std::, no free functions, no data but vtables.
#       Prints a summary, or the problem and fails.

ms_check_names() {
    local names=$1 want_vtables=$2 want_factories=$3 want_vectors=$4
    local undname=llvm-undname-14
    local plain demangled
    plain=$(sed 's/,DATA$//' "$names")
    [[ -n "$plain" ]] || fail "no exports"
    # llvm-undname prints each name, its demangled form and an empty line.
    demangled=$("$undname" <<<"$plain" | grep -v '^$' | paste - -)
    (($(grep -c . <<<"$demangled") == $(grep -c . <<<"$plain"))) || fail "$undname did not read every name"
    local vtables factories
    vtables=$(grep -cE $'^\\?\\?_7[^\t]*@6B@\t' <<<"$demangled" || true)
    factories=$(grep -cE $'\t.*::CreateInstance\\(void\\)$' <<<"$demangled" || true)
    [[ "$vtables" == "$want_vtables" ]] || fail "expected $want_vtables exported vtables, found $vtables"
    [[ "$factories" == "$want_factories" ]] || fail "expected $want_factories exported CreateInstance, found $factories"
    local member found
    for member in growPushBack CreateCopy; do
        found=$(grep -cE $'\t.*::'"$member"'\([^()]*\)$' <<<"$demangled" || true)
        [[ "$found" == "$want_vectors" ]] || fail "expected $want_vectors exported $member, found $found"
    done
    # The qualified name of each export: the last word before the top-level
    # parameter list, or the last word of a vtable's line.
    local scopes
    scopes=$(cut -f2 <<<"$demangled" | perl -ne '
        chomp; s/::operator [^(]*\(/::operator_conversion(/; my ($depth, $word, $name) = (0, "", undef);
        for my $c (split //) {
            if ($c eq "<") { $depth++ } elsif ($c eq ">") { $depth-- }
            if ($depth == 0 && $c eq "(") { $name = $word; last }
            if ($depth == 0 && $c eq " ") { $word = ""; next }
            $word .= $c;
        }
        $name //= $word;
        print "$name\t$_\n";')
    local unmangled foreign free data
    unmangled=$(grep -vE '^\?' <<<"$plain" || true)
    [[ -z "$unmangled" ]] || fail "C names are exported:"$'\n'"$unmangled"
    foreign=$(grep -E '^(std|__std|stdext)::' <<<"$scopes" || true)
    [[ -z "$foreign" ]] || fail "standard-library code is exported:"$'\n'"$(cut -f2 <<<"$foreign")"
    free=$(grep -vE $'^[^\t]*::' <<<"$scopes" || true)
    [[ -z "$free" ]] || fail "names outside the library's classes are exported:"$'\n'"$(cut -f2 <<<"$free")"
    data=$(grep ',DATA$' "$names" | grep -vE '^\?\?_7' || true)
    [[ -z "$data" ]] || fail "data other than vtables is exported:"$'\n'"$data"
    echo "$vtables vtables, $factories factories, $(grep -c . <<<"$plain") exports, none from std::"
}
