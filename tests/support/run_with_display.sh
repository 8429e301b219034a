#!/usr/bin/env bash
# Runs a test program on a virtual X display of its own. Xvfb picks a free display number
# itself (-displayfd), so that tests can run side by side. Chromium refuses its sandbox as
# root, so it is switched off only then.
set -euo pipefail
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --disable-gpu"
export QT_QPA_PLATFORM=xcb

numberFile="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numberFile" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$numberFile"' EXIT
# The number arrives once the server accepts clients; 30 s bounds a server that never starts.
for _ in $(seq 300); do
    grep -q . "$numberFile" && break
    kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
grep -q . "$numberFile" || { echo "Xvfb gave no display number within 30 s" >&2; exit 1; }
export DISPLAY=":$(tr -d '\n' <"$numberFile")"
if [ -z "${LEXORRA2_STACKS_AFTER:-}" ]; then
    "$@"
    exit
fi
# Every wait in the tests is bounded, so a program still running this long is stuck in a call
# that blocks: its threads' stacks go to the error output before it is ended, where the test's
# time-out would only have killed it.
"$@" &
program=$!
(
    sleep "$LEXORRA2_STACKS_AFTER"
    kill -0 "$program" 2>/dev/null || exit 0
    echo "$1 still runs after $LEXORRA2_STACKS_AFTER s; the stacks of its threads:" >&2
    gdb -p "$program" -batch -ex "thread apply all bt" >&2 2>&1 </dev/null ||
        echo "(gdb could not attach)" >&2
    kill -ABRT "$program" 2>/dev/null
) &
watchdog=$!
end_all() {
    pkill -P "$watchdog" 2>/dev/null || true
    kill "$program" "$watchdog" "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -f "$numberFile"
}
trap end_all EXIT
status=0
wait "$program" || status=$?
exit "$status"
