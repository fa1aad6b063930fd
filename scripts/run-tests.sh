#!/usr/bin/env bash
# Runs every test: core unit and window tests in the sanitizer build, system tests against the
# program in build/. TESTS, when set, is a regular expression: only the tests whose names match run
# (ctest -R), e.g. TESTS='system.test_install|Feiertage'.
set -uo pipefail
cd "$(dirname "$0")/.."
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/brv-xdg.XXXXXX)}
chmod 700 "$XDG_RUNTIME_DIR"
status=0
echo "== unit and window tests (AddressSanitizer, UndefinedBehaviorSanitizer)"
ctest --test-dir build-asan --output-on-failure -j 2 ${TESTS:+-R "$TESTS"} || status=1
echo "== system tests (Xvfb, trayer, xdotool, libfaketime)"
ctest --test-dir build --output-on-failure -L system ${TESTS:+-R "$TESTS"} || status=1
exit $status
