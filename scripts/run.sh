#!/usr/bin/env bash
# Sets up and builds, then starts the program from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec "${KZ_BUILD_DIR:-build}/bin/TellanKZGen" "$@"
