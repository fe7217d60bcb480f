#!/usr/bin/env bash
# Builds, then runs the tool-search sweep over every catalogue thread size (internal and external,
# both hands, both feed directions) instead of the fixed sample the test suite runs.
# KZ_SWEEP=<n> sweeps every n-th size instead; KZ_SWEEP_REPORT=<file> writes one line per search
# (standard, size, side, hand, feed, tools found, major, minor, profile height, helix, length).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
export KZ_SWEEP="${KZ_SWEEP:-full}"
cd "${KZ_BUILD_DIR:-build}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 3600 -R 'ToolSweep'
