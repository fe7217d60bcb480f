#!/usr/bin/env bash
# Sets up and builds, then runs the whole test suite headless.
# KZ_SANITIZE=1 builds into build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer; a
# memory error, undefined behaviour or a leak then fails the test that ran into it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${KZ_SANITIZE:-0}" = "1" ]; then
  export KZ_BUILD_DIR="${KZ_BUILD_DIR:-build-asan}"
  bash scripts/setup.sh -DKZ_SANITIZE=ON -DKZ_BUILD_BENCH=OFF
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
else
  bash scripts/setup.sh
fi
export QT_QPA_PLATFORM=offscreen
cd "${KZ_BUILD_DIR:-build}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
