#!/usr/bin/env bash
# Builds, then runs the tool-search sweep over every catalogue thread size (internal and external,
# both hands, both feed directions) on its own, as the normal test suite does; one process
# per test (a standard's share of sizes), without the suite's per-test time limit.
# KZ_SWEEP=<n> sweeps every n-th size instead; KZ_SWEEP_REPORT=<file> writes one line per search
# (standard, size, side, tooling, hand, feed, tools found, major, minor, profile height, helix, length).
# The no-tool list is written from a full sweep's report:
#   rm -f /tmp/sweep.tsv; KZ_SWEEP_REPORT=/tmp/sweep.tsv scripts/sweep.sh
#   python3 tests/catalogue_tools/no_tool_list.py build/bin/KZCNCGen.mdb /tmp/sweep.tsv
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
export KZ_SWEEP="${KZ_SWEEP:-full}"
cd "${KZ_BUILD_DIR:-build}"
logs=$(mktemp -d)
status=0
bin/test_toolsearch --gtest_list_tests --gtest_filter='Standards/ToolSweep.*' |
  awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }' |
  xargs -P "$(nproc)" -I{} sh -c 'bin/test_toolsearch --gtest_filter="$1" > "$2/$(echo "$1" | tr / _).log" 2>&1' \
    _ {} "$logs" || status=$?
for log in "$logs"/*.log; do
  if grep -q '^\[  FAILED  \]' "$log"; then
    cat "$log"
  else
    grep -h '^\[       OK \]' "$log" || cat "$log"
  fi
done
rm -rf "$logs"
exit "$status"
