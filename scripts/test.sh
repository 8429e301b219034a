#!/usr/bin/env bash
# Builds everything and runs every test through ctest; beside the end-to-end tests it runs the
# unit, widget, browser and window tests again in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer (scripts/sanitize.sh), then the fuzz targets briefly. Arguments
# go to every ctest run.
# Fails if any of them fails. A new compiler warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
step() { echo "== $1 (at $((SECONDS - started)) s)"; }

step "build"
scripts/build.sh build -DLEXORRA2_WARNINGS_AS_ERRORS=ON
status=0
failures="$(mktemp)"
trap 'rm -f "$failures"' EXIT
# Runs ctest in a build folder; a failure is noted with the names of the tests that failed.
run_ctest() {
    local dir="$1"
    shift
    # ctest leaves its list of failures from an earlier run when every test passes.
    rm -f "$dir"/Testing/Temporary/LastTestsFailed*.log
    if ! ctest --test-dir "$dir" --output-on-failure "$@"; then
        status=1
        sed "s|^|failed in $dir: |" "$dir"/Testing/Temporary/LastTestsFailed*.log >>"$failures" 2>/dev/null || true
    fi
}
# Each test has its own display, folders and ports, so tests run side by side: the ones
# below mostly wait on the engine or the X server. The end-to-end modules, each a whole
# desktop with the program and its browser engine, two at a time.
step "tests"
run_ctest build -j4 -LE e2e "$@"
# The sanitizer build and its tests, then the libFuzzer targets (briefly, when clang is
# there), run beside the end-to-end tests, which mostly wait on their desktops; their output
# follows the end-to-end tests' own.
step "end-to-end tests, and beside them the sanitizer build and tests, then fuzzing"
side_log="$(mktemp)"
side_status="$(mktemp)"
(
    side_started=$SECONDS
    echo "== sanitizer build and tests"
    scripts/sanitize.sh "$@" && echo 0 >"$side_status" || echo 1 >"$side_status"
    echo "== fuzzing (at $((SECONDS - side_started)) s of this side)"
    scripts/fuzz.sh && code=0 || code=$?
    echo "fuzz $code" >>"$side_status"
    echo "== sanitizer step and fuzzing done in $((SECONDS - side_started)) s"
) >"$side_log" 2>&1 &
side=$!
trap 'kill "$side" 2>/dev/null || true; rm -f "$failures" "$side_log" "$side_status"' EXIT
run_ctest build -j2 -L e2e "$@"
step "end-to-end tests done; waiting for the sanitizer step and fuzzing"
wait "$side" || true
cat "$side_log"
grep '^failed in build-asan' "$side_log" >>"$failures" || true
skipped=""
[ "$(sed -n 1p "$side_status")" = 0 ] || status=1
case "$(sed -n 2p "$side_status")" in
    "fuzz 0") ;;
    "fuzz 77") skipped="fuzzing skipped: clang++ not found (install clang to fuzz)" ;;
    *) status=1 ;;
esac
step "done"
# Said last whatever the outcome, so that a missing step is not taken for a passing one.
[ -n "$skipped" ] && echo "$skipped"
# The last lines are what a reader of a long log sees first: name what failed there.
if [ "$status" -ne 0 ]; then
    cat "$failures"
    echo "test command failed"
fi
exit "$status"
