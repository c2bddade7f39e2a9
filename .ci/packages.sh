#!/usr/bin/env bash
# Builds the Debian packages from a copy of the tree, checks them with lintian,
# installs them, builds and runs tests/consumer against the system package and
# checks the installed (stripped) library's exports (.ci/consume.sh without a
# prefix), and removes the packages again. Needs root for dpkg -i and dpkg -r.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work="$root/build/pkg"
rm -rf "$work"
mkdir -p "$work/zevororeza"
# dpkg-buildpackage leaves its results next to the source tree: build a copy
# under build/, so that nothing lands outside the checkout.
.ci/source-files.sh --untracked | xargs -d '\n' cp --parents -t "$work/zevororeza"
(cd "$work/zevororeza" && dpkg-buildpackage -b -us -uc -j6)

changes=$(ls "$work"/zevororeza_*.changes)
lintian -I -E --pedantic --fail-on error,warning,info,pedantic "$changes"

debs=("$work"/libzevororeza1_*.deb "$work"/libzevororeza-dev_*.deb)
dpkg -i "${debs[@]}"
trap 'dpkg -r libzevororeza-dev libzevororeza1' EXIT

bash .ci/consume.sh
echo "packages: ok"
