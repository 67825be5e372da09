#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer; the fuzz
# preset, build-fuzz/) and runs each of them for a bounded time, all at once.
#
#   scripts/fuzz.sh SECONDS [TARGET...]
#
# SECONDS is the time per target (default 25, what CI runs); the targets are those listed in
# build-fuzz/fuzz/targets.txt unless named. Each target starts from its seeds (made from the test
# fixtures, build-fuzz/corpus/TARGET/seeds) and keeps what it finds in build-fuzz/corpus/TARGET/
# found, so later runs go on from there. A crash, leak, hang (10 s for one input) or sanitizer
# report fails the script; the input is kept in build-fuzz/artifacts/ and the log tells how to
# run it again. FUZZ_JOBS limits how many targets run at the same time (default: all).
#
# A longer local run, ten minutes a target, every target at the same time:
#   scripts/fuzz.sh 600
# and to go on for an hour with one target:
#   scripts/fuzz.sh 3600 mydic_fuzz
# Reproduce or minimise a finding:
#   build-fuzz/fuzz/TARGET build-fuzz/artifacts/TARGET-crash-...
#   build-fuzz/fuzz/TARGET -minimize_crash=1 -runs=100000 build-fuzz/artifacts/TARGET-crash-...
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-25}
shift || true

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < build-fuzz/fuzz/targets.txt
fi
jobs=${FUZZ_JOBS:-${#targets[@]}}

mkdir -p build-fuzz/artifacts build-fuzz/logs
run_one() {
  local target=$1
  local corpus=build-fuzz/corpus/$target
  rm -rf "$corpus/seeds"
  build-fuzz/fuzz/sorubex_fuzz_seeds "$target" "$corpus/seeds" >/dev/null
  mkdir -p "$corpus/found"
  # The corpus grown in earlier runs comes first: libFuzzer adds what it finds there.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    build-fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$target-" \
    "$corpus/found" "$corpus/seeds" >"build-fuzz/logs/$target.log" 2>&1
}

pids=()
names=()
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run_one "$target" &
  pids+=($!)
  names+=("$target")
done

failed=0
printf '%-22s %12s %8s  %s\n' target executions exec/s result
for i in "${!pids[@]}"; do
  target=${names[$i]}
  log=build-fuzz/logs/$target.log
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; failed=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  printf '%-22s %12s %8s  %s\n' "$target" "${runs:-?}" "${rate:-?}" "$result"
done

if [ "$failed" -ne 0 ]; then
  for i in "${!pids[@]}"; do
    log=build-fuzz/logs/${names[$i]}.log
    if grep -qE 'ERROR:|fuzz check failed|runtime error|Test unit written' "$log"; then
      echo "== ${names[$i]} (full log: $log)" >&2
      grep -E -A30 'ERROR:|fuzz check failed|runtime error' "$log" | head -60 >&2
      grep -E 'Test unit written' "$log" >&2 || true
    fi
  done
  exit 1
fi
