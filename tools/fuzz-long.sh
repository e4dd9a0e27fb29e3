#!/usr/bin/env bash
# The long fuzz run: builds the fuzz targets as CI does (clang, AddressSanitizer
# and UndefinedBehaviorSanitizer), then runs every target for SECONDS, one
# process a target, as many at once as the machine has cores (FUZZ_JOBS to
# choose). Prints per target the inputs run, the rate, the coverage reached
# and any crash; exits 1 when a target crashed. Corpora grow in
# build-fuzz/corpus/, logs and crash inputs go to build-fuzz/long/.
#
#   tools/fuzz-long.sh 1200     # twenty minutes a target
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -ne 1 || ! $1 =~ ^[0-9]+$ || $1 -lt 1 ]]; then
  echo "usage: tools/fuzz-long.sh SECONDS" >&2
  exit 2
fi
seconds=$1
jobs=${FUZZ_JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORVANE_FUZZ=ON \
  -DNORVANE_TESTS=OFF -DNORVANE_BENCH=OFF -DNORVANE_WITH_SDL=OFF >/dev/null
targets=()
for src in fuzz/*.cpp; do targets+=("fuzz_$(basename "$src" .cpp)"); done
cmake --build build-fuzz -j"$jobs" --target "${targets[@]}" >/dev/null

out="$PWD/build-fuzz/long"
rm -rf "$out"
mkdir -p "$out"

run() {
  local target=$1 corpus="$PWD/build-fuzz/corpus/$1" seeds=()
  mkdir -p "$corpus"
  [[ -d fuzz/corpus/${target#fuzz_} ]] && seeds=("$PWD/fuzz/corpus/${target#fuzz_}")
  # From the log folder: a target may write files where it runs.
  # The targets' own output (a report for every refused input) is left
  # out: libFuzzer and the sanitizers still write theirs to the log.
  (cd "$out" && "../bin/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -close_fd_mask=3 \
    -artifact_prefix="$out/$target-" "$corpus" "${seeds[@]}" </dev/null >"$target.log" 2>&1) || true
}

echo "== ${#targets[@]} targets, $seconds s each, $jobs at once"
running=0
for target in "${targets[@]}"; do
  if ((running >= jobs)); then
    wait -n
    running=$((running - 1))
  fi
  run "$target" &
  running=$((running + 1))
done
wait

crashed=0
printf '%-20s %14s %12s %8s  %s\n' target inputs inputs/s cov result
for target in "${targets[@]}"; do
  log="$out/$target.log"
  inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  ran=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  result=ok
  if grep -qE '^==[0-9]+==ERROR|^SUMMARY: |deadly signal|ERROR: libFuzzer' "$log"; then
    crash=$(ls "$out/$target-"* 2>/dev/null | head -n 1)
    result="CRASH ${crash:-(see $log)}"
    crashed=1
  fi
  rate=-
  [[ -n ${inputs:-} && -n ${ran:-} && $ran -gt 0 ]] && rate=$((inputs / ran))
  printf '%-20s %14s %12s %8s  %s\n' "$target" "${inputs:--}" "$rate" "${cov:--}" "$result"
done
exit "$crashed"
