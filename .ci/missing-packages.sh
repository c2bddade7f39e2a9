#!/usr/bin/env bash
# Prints, one a line, the packages of .ci/apt-packages.txt (or LIST) that are
# not installed; the GROUPs given limit it to those groups.
#   .ci/missing-packages.sh [--list LIST] [GROUP...]
# A plain name must be installed for the machine's own architecture (or be an
# "all" package); NAME:ARCH for ARCH. dpkg-query lists every architecture of
# a plain name on a multiarch system, so its answer is read per architecture.
set -euo pipefail
list="$(dirname "$0")/apt-packages.txt"
if [[ "${1:-}" == --list ]]; then
    list=$2
    shift 2
fi
groups=${*:-[a-z0-9]*}
groups=${groups// /\\|}
native=$(dpkg --print-architecture)
[[ -f "$list" ]] || { echo "missing-packages: no list at $list" >&2; exit 1; }
while read -ra line; do
    for package in "${line[@]}"; do
        name=${package%%:*}
        arch=$native
        [[ "$package" != *:* ]] || arch=${package#*:}
        status=$(dpkg-query -W -f='${Architecture} ${db:Status-Status}\n' "$name" 2>/dev/null || true)
        grep -qxE "($arch|all) installed" <<<"$status" || echo "$package"
    done
done < <(sed -n "s/^\\($groups\\)://p" "$list")
