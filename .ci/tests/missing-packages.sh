#!/usr/bin/env bash
# .ci/missing-packages.sh against a made-up package database: dpkg and
# dpkg-query are replaced by stand-ins that answer as Debian's do on an amd64
# machine with i386 added, so the cases do not depend on what this machine has.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "NAME ARCH STATUS" per installed (or once installed) package.
cat >"$work/db" <<'DB'
both amd64 installed
both i386 installed
native amd64 installed
foreign i386 installed
indep all installed
removed amd64 config-files
DB
cat >"$work/dpkg" <<'STUB'
#!/usr/bin/env bash
[[ "$1" == --print-architecture ]] && echo amd64
STUB
# dpkg-query -W -f=FORMAT NAME[:ARCH]: one FORMAT per matching package,
# ${Architecture} and ${db:Status-Status} filled in, as dpkg-query prints it.
cat >"$work/dpkg-query" <<'STUB'
#!/usr/bin/env bash
format=${2#-f=}
name=${3%%:*}
arch=
if [[ "$3" == *:* ]]; then arch=${3#*:}; fi
found=0
while read -r n a s; do
    [[ "$n" == "$name" && (-z "$arch" || "$a" == "$arch") ]] || continue
    found=1
    out=${format//'${Architecture}'/$a}
    printf '%b' "${out//'${db:Status-Status}'/$s}"
done <"$FAKE_DPKG_DB"
((found)) || { echo "dpkg-query: no packages found matching $3" >&2; exit 1; }
STUB
chmod +x "$work/dpkg" "$work/dpkg-query"

cat >"$work/list" <<'LIST'
# a comment: not a package
one: both native indep
one: foreign:i386 both:i386
two: native:i386 foreign removed unknown unknown:i386
LIST
missing=$(PATH="$work:$PATH" FAKE_DPKG_DB="$work/db" "$here/../missing-packages.sh" --list "$work/list" | tr '\n' ' ')
expected="native:i386 foreign removed unknown unknown:i386 "
if [[ "$missing" != "$expected" ]]; then
    echo "missing-packages: listed '$missing', expected '$expected'" >&2
    exit 1
fi
missing=$(PATH="$work:$PATH" FAKE_DPKG_DB="$work/db" "$here/../missing-packages.sh" --list "$work/list" one)
[[ -z "$missing" ]] || { echo "missing-packages: group one listed '$missing', expected nothing" >&2; exit 1; }
echo "missing-packages: ok"
