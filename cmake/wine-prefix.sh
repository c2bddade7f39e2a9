#!/usr/bin/env bash
# The Wine environment the Windows programs run in, and the prefix it names.
#   wine-prefix.sh env PREFIX [DLL_DIR...]   print it, one NAME=value a line
#   wine-prefix.sh start PREFIX              create PREFIX if needed, start a persistent wineserver
#   wine-prefix.sh stop PREFIX               stop that wineserver
# CTest and .ci/consume.sh both take the environment from here. WINEPATH lists
# the DLL_DIRs, where Wine finds the DLLs the programs load. WINEARCH is win64
# unless the caller sets it; it only counts when the prefix is made.
# The prefix lives in the build tree, never in ~/.wine. A crashing program
# must fail its test: with the default debugger setting Wine may start a
# crash dialog and the program then exits 0, so the debugger is pointed at a
# program that does not exist.
set -euo pipefail
action=$1
prefix=$2
shift 2
environment=(WINEPREFIX="$prefix" WINEARCH="${WINEARCH:-win64}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=")
if (($#)); then environment+=("WINEPATH=$(IFS=';' && echo "$*")"); fi
export "${environment[@]}"
log="$WINEPREFIX.log"

start() {
    if [[ ! -f "$WINEPREFIX/.zevororeza-ready" ]]; then
        mkdir -p "$WINEPREFIX"
        # Without the 32-bit half of Wine, wineboot complains about syswow64
        # and may exit non-zero; the 64-bit prefix is made all the same.
        wineboot -i || true
        wineserver -w
        [[ -f "$WINEPREFIX/system.reg" ]] || { echo "wineboot made no prefix in $WINEPREFIX"; return 1; }
        local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug'
        wine reg add "$key" /v Debugger /t REG_SZ /d 'no-such-debugger.exe' /f
        wine reg add "$key" /v Auto /t REG_SZ /d 1 /f
        wineserver -w
        touch "$WINEPREFIX/.zevororeza-ready"
    fi
    wineserver -p
    # The first program of a session starts Wine's system services, which
    # keep its standard streams: start them here, on the log.
    wineboot
}

# Wine's servers outlive this script, so they get no descriptor of the test
# driver's (it would wait for them to close it): only the log and /dev/null.
for fd in /proc/$$/fd/*; do
    fd=${fd##*/}
    if ((fd > 2 && fd != 255)); then eval "exec $fd>&-"; fi
done
case "$action" in
env)
    printf '%s\n' "${environment[@]}"
    ;;
start)
    # Wine's own programs run without WINEPATH, which is for the tests'
    # programs: with the MinGW directories on it, the 32-bit half of a 64-bit
    # prefix (wine32 installed) fails to load kernel32.dll while the prefix is
    # made and its services start.
    if ! (unset WINEPATH && start) </dev/null >"$log" 2>&1; then
        cat "$log" >&2
        exit 1
    fi
    ;;
stop)
    wineserver -k </dev/null >/dev/null 2>&1 || true
    ;;
*)
    echo "wine-prefix.sh: unknown action '$action' (env, start or stop)" >&2
    exit 2
    ;;
esac
