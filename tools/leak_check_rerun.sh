#!/usr/bin/env bash
# Runs a test program of the sanitizer build. LeakSanitizer checks for leaks as the program ends;
# on a loaded machine its own tracer can crash then ("Tracer caught signal"), after every test
# passed. Such a run gave no verdict on leaks, so the program runs once more and that run decides.
# A leak the checker found, or any other failure, is reported as it stands.
set -uo pipefail
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
"$@" >"$log" 2>&1
status=$?
cat "$log"
if [ "$status" -ne 0 ] && grep -q "^\[  PASSED  \]" "$log" && ! grep -q "^\[  FAILED  \]" "$log" &&
  grep -q "Tracer caught signal" "$log" &&
  grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
  ! grep -q "ERROR: LeakSanitizer: detected memory leaks" "$log"; then
  echo "leak_check_rerun: LeakSanitizer's tracer crashed as the program ended; running it once more"
  "$@"
  exit $?
fi
exit "$status"
