#!/usr/bin/env bash
# Prepares or stops the Wine prefix that CTest runs the Windows programs in.
#   wine-prefix.sh start PREFIX    create PREFIX if needed, start a persistent wineserver
#   wine-prefix.sh stop PREFIX     stop that wineserver
# The prefix lives in the build tree, never in ~/.wine. A crashing program
# must fail its test: with the default debugger setting Wine may start a
# crash dialog and the program then exits 0, so the debugger is pointed at a
# program that does not exist.
set -euo pipefail
action=$1
export WINEPREFIX="$2" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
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
start)
    if ! start </dev/null >"$log" 2>&1; then
        cat "$log" >&2
        exit 1
    fi
    ;;
stop)
    wineserver -k </dev/null >/dev/null 2>&1 || true
    ;;
esac
