#!/usr/bin/env bash
# Prints the source tree's files, one a line, relative to its root: those git
# tracks, and with --untracked also the new ones it does not ignore; the
# PATHSPECs after -- (git's: '*.cpp') limit the list.
#   .ci/source-files.sh [--untracked] [-- PATHSPEC...]
# Fails, saying why, where git cannot list them (not installed, not a
# checkout) and where it lists nothing: a check of no files checks nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() {
    echo "source-files: $*" >&2
    exit 1
}
others=()
if [[ "${1:-}" == --untracked ]]; then
    others=(--others --exclude-standard)
    shift
fi
[[ "${1:-}" != -- ]] || shift
command -v git >/dev/null || fail "the source files are listed by git: install git"
git_error=$(git rev-parse --is-inside-work-tree 2>&1 </dev/null) ||
    fail "git cannot list the files of $PWD (${git_error}); an unpacked archive needs git init && git add -A first"
listed=$(git ls-files --cached "${others[@]}" -- "$@" </dev/null)
[[ -n "$listed" ]] || fail "git lists no files${*:+ matching $*} in $PWD"
printf '%s\n' "$listed"
