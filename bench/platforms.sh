#!/usr/bin/env bash
# Wall time of every mode with the Linux sorubex beside sorubex.exe under Wine, on the same
# generated inputs of real size: mode 1 with its sort on a DI text of DI_RECORDS records (10,000
# unless set), mode 2 on the ZORVA_DIC.csv that run writes, mode 3 on price masters of 30,001
# and 200,000 lines, mode 4 on a MY_DICs.csv of 200,000 lines. The two sides alternate, RUNS
# times each (5 unless given), each run in a fresh output folder; the table gives the medians,
# Wine over Linux, and that ratio again with each side's bare start-up (`--version`) taken
# off. Each run must succeed; the files both builds must write alike (tests/cross/compare.sh
# says which) are compared byte for byte, the sorted CSVs row for row (their order is the
# platform's own collation, which compare.sh checks).
# Usage: bench/platforms.sh [LINUX_BUILD] [WINDOWS_BUILD] [RUNS]   (folders from the repository's
#   top; build-release, build-windows and 5 unless given: build the release and windows presets,
#   the builds the packages are made of). About a minute and a half with the defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
linux=${1:-build-release}
windows=${2:-build-windows}
runs=${3:-5}
di_records=${DI_RECORDS:-10000}
for f in "$linux/sorubex" "$linux/sorubex_cross_inputs" "$windows/sorubex.exe" \
         "$windows/wine-run.sh"; do
  [[ -f $f ]] || { echo "platforms.sh: missing $f (build both presets first)" >&2; exit 1; }
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "platforms.sh: RUNS must be a whole number" >&2; exit 1; }
linux=$(realpath "$linux")
windows=$(realpath "$windows")
linux_exe=$linux/sorubex
wine=$windows/wine-run.sh
windows_exe=$windows/sorubex.exe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "Generating inputs in $work ..."
"$linux/sorubex_cross_inputs" "$work/in" --di-records "$di_records" --price-lines 30001 \
  --mydic-lines 0
"$linux/sorubex_cross_inputs" "$work/in-200000" --di-records 0 --price-lines 200000 \
  --mydic-lines 200000

# The first start makes the prefix. An idle cmd.exe, reading from this script until it ends,
# keeps Wine's server and services up between the runs, as a Windows kernel is.
"$wine" "$windows_exe" --version >/dev/null
exec 9> >("$wine" cmd.exe >/dev/null 2>&1)
"$wine" "$windows_exe" --version >/dev/null  # waits for the services the server starts

declare -a table=()
status=0

median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# time_run SECONDS_VAR LOG COMMAND...: wall seconds of a run that must end with status 0.
time_run() {
  local -n seconds=$1
  local log=$2
  shift 2
  local start=$EPOCHREALTIME
  local rc=0
  "$@" >"$log" 2>&1 || rc=$?
  if [[ $rc != 0 ]]; then
    echo "FAILED (exit status $rc): $*; its output:" >&2
    tail -n 20 "$log" >&2
    exit 1
  fi
  # shellcheck disable=SC2034  # a name for the caller's variable
  seconds=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }')
}

# check_outputs DIR NAME EXACT ROWS: both sides' outputs, in DIR/linux and DIR/windows, EXACT files
# byte for byte, ROWS files row for row.
check_outputs() {
  local dir=$1 name=$2 exact=$3 rows=$4 f
  for f in $exact; do
    if ! cmp -s "$dir/linux/$f" "$dir/windows/$f"; then
      echo "DIFFER: $name $f" >&2; status=1
    fi
  done
  for f in $rows; do
    if [[ ! -s $dir/linux/$f ]] ||
       ! cmp -s <(LC_ALL=C sort "$dir/linux/$f") <(LC_ALL=C sort "$dir/windows/$f"); then
      echo "DIFFERENT ROWS: $name $f" >&2; status=1
    fi
  done
}

# bench MODE SIZE EXACT ROWS KEEP INPUT_TO_COPY -- ARGS: RUNS runs a side, alternating (which side
# goes first alternates too). KEEP names a file of the first Linux run kept as $work/kept/KEEP;
# INPUT_TO_COPY is put into every output folder first (mode 4 reads it from there).
bench() {
  local mode=$1 size=$2 exact=$3 rows=$4 keep=$5 copy=$6
  shift 7
  local -a linux_s=() windows_s=()
  local i side s dir
  for ((i = 1; i <= runs; i++)); do
    dir=$work/run/${mode// /-}-${size//[ ,]/}-$i
    for side in $( ((i % 2)) && echo linux windows || echo windows linux); do
      mkdir -p "$dir/$side"
      [[ -z $copy ]] || cp "$copy" "$dir/$side/"
      if [[ $side == linux ]]; then
        time_run s "$dir/$side.log" "$linux_exe" "$@" -C "$dir/$side"
        linux_s+=("$s")
      else
        time_run s "$dir/$side.log" "$wine" "$windows_exe" "$@" -C "$dir/$side"
        windows_s+=("$s")
      fi
    done
    check_outputs "$dir" "mode $mode, $size, run $i" "$exact" "$rows"
    if [[ $i == 1 && -n $keep ]]; then
      mkdir -p "$work/kept" && cp "$dir/linux/$keep" "$work/kept/"
    fi
    rm -rf "$dir"
  done
  table+=("$mode|$size|$(median "${linux_s[@]}")|$(median "${windows_s[@]}")")
  printf '  %-8s %-18s Linux %s  Wine %s\n' "$mode" "$size" "${linux_s[*]}" "${windows_s[*]}"
}

echo "Start-up, then each mode, $runs runs a side (seconds):"
declare -a start_linux=() start_windows=()
for ((i = 1; i <= runs; i++)); do
  time_run s "$work/version.log" "$linux_exe" --version
  start_linux+=("$s")
  time_run s "$work/version.log" "$wine" "$windows_exe" --version
  start_windows+=("$s")
done
startup_linux=$(median "${start_linux[@]}")
startup=$(median "${start_windows[@]}")
table+=("--version|start-up|$startup_linux|$startup")
printf '  %-8s %-18s Linux %s  Wine %s\n' --version start-up "${start_linux[*]}" \
  "${start_windows[*]}"

in=$work/in
big=$work/in-200000
bench "1 di" "$di_records records" "ZORVA_DIC.htm ZORVA_DIC.csv" "ZORVA_DICs.csv" ZORVA_DIC.csv "" \
  -- di "$in/DI_CROSS.TXT" --sort
bench "2 dicsv" "its ZORVA_DIC.csv" "ZORVA_DIC2.htm" "" "" "" -- dicsv "$work/kept/ZORVA_DIC.csv"
bench "3 price" "30,001 lines" "YAKKA.csv" "YAKKAs.csv" "" "" -- price "$in/y.csv"
bench "3 price" "200,000 lines" "YAKKA.csv" "YAKKAs.csv" "" "" -- price "$big/y.csv"
bench "4 mydic" "200,000 lines" "MY_DICs.htm" "" "" "$big/MY_DICs.csv" -- mydic

echo
printf '%-10s %-18s %9s %9s %7s %13s\n' mode input "Linux s" "Wine s" ratio "less start-up"
for row in "${table[@]}"; do
  IFS='|' read -r mode size l w <<<"$row"
  awk -v m="$mode" -v n="$size" -v l="$l" -v w="$w" -v sl="$startup_linux" -v sw="$startup" '
    BEGIN {
      printf "%-10s %-18s %9.3f %9.3f %7.2f", m, n, l, w, w / l
      if (m == "--version") print "             -"; else printf " %13.2f\n", (w - sw) / (l - sl)
    }'
done
if [[ $status == 0 ]]; then
  echo "platforms.sh: every run succeeded and both builds wrote the same"
else
  echo "platforms.sh: the builds' outputs differ (above)" >&2
fi
exit $status
