#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and UndefinedBehaviorSanitizer,
# no recovery) into build-fuzz/ and runs them.
#
#   scripts/fuzz.sh [TARGET|all] [SECONDS] [WORKERS]   fuzz (default: all, 60 s, 1 process each)
#   KZ_FUZZ_RUNS=1000000 scripts/fuzz.sh ...            a number of runs per target instead of a time
#   scripts/fuzz.sh --merge TARGET|all                  fold what was found into fuzz/corpus/
#   scripts/fuzz.sh --list                              the targets
#
# "all" runs the targets side by side, at most KZ_FUZZ_JOBS (default 6) processes at once; with
# WORKERS > 1 each target runs in that many processes sharing its corpus. The corpus grows in
# build-fuzz/corpus/ (seeded from fuzz/corpus/); inputs that break a promise or trip a sanitizer land in
# build-fuzz/artifacts/<target>/. Copy each into fuzz/crashes/<target>/ so the normal build's
# replay test keeps checking it.
set -euo pipefail
cd "$(dirname "$0")/.."

# clang and its runtime libraries (libFuzzer is in libclang-rt-14-dev); the normal build needs neither.
if ! dpkg -s clang-14 libclang-rt-14-dev >/dev/null 2>&1; then
  SUDO=$([ "$(id -u)" -ne 0 ] && echo sudo || true)
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang-14 libclang-rt-14-dev
fi

TARGETS=$(sed -n 's/^set(KZ_FUZZ_TARGETS \(.*\))$/\1/p' fuzz/Targets.cmake)
BUILD=build-fuzz
JOBS="${KZ_FUZZ_JOBS:-6}"

if [ "${1:-}" = "--list" ]; then
  echo "$TARGETS" | tr ' ' '\n'
  exit 0
fi
MERGE=0
if [ "${1:-}" = "--merge" ]; then
  MERGE=1
  shift
fi
WHAT="${1:-all}"
SECONDS_EACH="${2:-60}"
WORKERS="${3:-1}"
if [ "$WHAT" = "all" ]; then
  SELECTED="$TARGETS"
else
  echo " $TARGETS " | grep -q " $WHAT " || { echo "unknown target '$WHAT'; one of: $TARGETS" >&2; exit 2; }
  SELECTED="$WHAT"
fi

# Qt and the other libraries are not instrumented; the program's own code is.
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DKZ_FUZZ=ON -DKZ_BUILD_TESTS=OFF -DKZ_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$BUILD" --parallel "$JOBS" --target $(for t in $SELECTED; do printf 'fuzz_%s ' "$t"; done)

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen

if [ "$MERGE" = "1" ]; then
  for t in $SELECTED; do
    mkdir -p "fuzz/corpus/$t" "$BUILD/corpus/$t"
    tmp=$(mktemp -d)
    # Edges only (no hit counts): a small seed corpus that still reaches every edge.
    "$BUILD/fuzz/fuzz_$t" -merge=1 -use_counters=0 "$tmp" "fuzz/corpus/$t" "$BUILD/corpus/$t" 2>&1 | tail -n 1
    rm -rf "fuzz/corpus/$t"
    mv "$tmp" "fuzz/corpus/$t"
    echo "$t: $(ls "fuzz/corpus/$t" | wc -l) files, $(cat "fuzz/corpus/$t"/* 2>/dev/null | wc -c) bytes"
  done
  exit 0
fi

run_one() {
  local t="$1"
  mkdir -p "$BUILD/corpus/$t" "$BUILD/artifacts/$t" "$BUILD/logs" "fuzz/corpus/$t"
  rm -f "$BUILD/logs/$t".*
  local limit=(-max_total_time="$SECONDS_EACH")
  [ -n "${KZ_FUZZ_RUNS:-}" ] && limit=(-runs=$(((KZ_FUZZ_RUNS + WORKERS - 1) / WORKERS)))
  local extra=()
  [ -f "fuzz/$t.dict" ] && extra+=(-dict="fuzz/$t.dict")
  # Settings files grow to sizes where a read slower than linear shows.
  local max_len=4096
  [ "$t" = "settings_file" ] && max_len=65536
  # WORKERS processes share the growing corpus, each with its own seed and log.
  local pids=() w
  for w in $(seq 1 "$WORKERS"); do
    "$BUILD/fuzz/fuzz_$t" "${limit[@]}" "${extra[@]}" -seed="$w$RANDOM" -print_final_stats=1 \
      -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
      -artifact_prefix="$BUILD/artifacts/$t/" "$BUILD/corpus/$t" "fuzz/corpus/$t" >"$BUILD/logs/$t.$w.log" 2>&1 &
    pids+=($!)
  done
  local status=0 p
  for p in "${pids[@]}"; do
    wait "$p" || status=$?
  done
  local runs
  runs=$(cat "$BUILD"/logs/"$t".*.log | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{s += $1} END {print s + 0}')
  if [ "$status" -eq 0 ]; then
    echo "$t: clean, $runs runs in $WORKERS process(es)"
  else
    echo "$t: FAILED after $runs runs (exit $status); see $BUILD/logs/$t.*.log and $BUILD/artifacts/$t/"
    touch "$BUILD/logs/$t.failed"
  fi
}

# Side by side, at most JOBS processes at once; a failure leaves a mark beside the logs.
for t in $SELECTED; do
  while [ "$(jobs -rp | wc -l)" -ge $((JOBS / WORKERS > 0 ? JOBS / WORKERS : 1)) ]; do
    sleep 1
  done
  run_one "$t" &
done
wait
! ls "$BUILD"/logs/*.failed >/dev/null 2>&1
