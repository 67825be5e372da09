#!/usr/bin/env bash
# The Linux sorubex and sorubex.exe under Wine on the same inputs (the samples, the real price
# master and generated ones): every output byte for byte the same, the sorted files and the
# viewers' books included, and each sorted file in the order of its own platform's comparison.
# Usage: tests/cross/compare.sh [LINUX_BUILD] [WINDOWS_BUILD]; prints each mode's times.
set -euo pipefail
cd "$(dirname "$0")/../.."
linux=${1:-build}
windows=${2:-build-windows}
for f in "$linux/sorubex" "$linux/sorubex_cross_inputs" "$linux/sorubex_check_order" \
         "$windows/sorubex.exe" "$windows/sorubex_check_order.exe" "$windows/wine-run.sh"; do
  [[ -x $f || -f $f ]] || { echo "compare.sh: missing $f (build both presets first)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gen=$work/generated
"$linux/sorubex_cross_inputs" "$gen"
sam=$PWD/samples
wine="$PWD/$windows/wine-run.sh"
exe="$PWD/$windows/sorubex.exe"
status=0

# run NAME OUTPUTS SORTED -- ARGS: OUTPUTS and the sorted CSVs SORTED byte for byte the same on
# both sides, SORTED in order on each; mode 4 reads $MYDIC from the program folder
run() {
  local name=$1 exact="$2 $3" sorted=$3
  shift 4
  local side args
  for side in linux windows; do
    mkdir -p "$work/$name/$side"
    args=("$@")
    if [[ $name == mydic* ]]; then cp "$MYDIC" "$work/$name/$side/MY_DICs.csv"; fi
    local start=$(date +%s.%N)
    if [[ $side == linux ]]; then
      "$linux/sorubex" "${args[@]}" -C "$work/$name/$side" >/dev/null
    else
      "$wine" "$exe" "${args[@]}" -C "$work/$name/$side" >/dev/null
    fi
    printf '%-12s %-8s %6.2f s\n' "$name" "$side" "$(echo "$(date +%s.%N) - $start" | bc)"
  done
  local f
  for f in $exact; do
    if [[ ! -s $work/$name/linux/$f ]] || ! cmp -s "$work/$name/linux/$f" "$work/$name/windows/$f"; then
      echo "DIFFER: $name $f" >&2; status=1
    fi
  done
  for f in $sorted; do
    if ! "$linux/sorubex_check_order" "$work/$name/linux/$f" ||
       ! "$wine" "$PWD/$windows/sorubex_check_order.exe" "$work/$name/windows/$f"; then
      echo "OUT OF ORDER: $name $f" >&2; status=1
    fi
  done
}

real=$PWD/tests/data/price/real
run di-sample "ZORVA_DIC.htm ZORVA_DIC.csv ZORVA_DICs.htm" "ZORVA_DICs.csv" -- di "$sam/DI0001.TXT" --sort
run di-3000 "ZORVA_DIC.htm ZORVA_DIC.csv ZORVA_DICs.htm" "ZORVA_DICs.csv" -- di "$gen/DI_CROSS.TXT" --sort
run dicsv-3000 "ZORVA_DIC2.htm" "" -- dicsv "$work/di-3000/linux/ZORVA_DIC.csv"
run price-sample "YAKKA.csv YAKKAs.htm" "YAKKAs.csv" -- price "$sam/y.csv"
run price-real "YAKKA.csv YAKKAs.htm" "YAKKAs.csv" -- price "$real/y_ALL20240531.csv"
run price-zip "YAKKA.csv YAKKAs.htm" "YAKKAs.csv" -- price "$real/y_ALL20240521.zip"
run price-rev "YAKKA.csv YAKKAs.htm" "YAKKAs.csv" -- price "$real/y_20241205.csv"
run price-30001 "YAKKA.csv YAKKAs.htm" "YAKKAs.csv" -- price "$gen/y.csv"
MYDIC=$sam/MY_DICs.csv run mydic-sample "MY_DICs.htm" "" -- mydic
MYDIC=$gen/MY_DICs.csv run mydic-10000 "MY_DICs.htm" "" -- mydic
# The viewers' books of the dictionaries above, made by each side from the same files: every
# file of both folders the same.
books=("$work/di-3000/linux/ZORVA_DICs.htm" "$work/price-real/linux/YAKKAs.htm"
       "$work/mydic-sample/linux/MY_DICs.htm")
run book "" "" -- book "${books[@]}"
for folder in EPWING StarDict; do
  if [[ ! -d $work/book/linux/$folder ]] || ! diff -r "$work/book/linux/$folder" "$work/book/windows/$folder" >&2; then
    echo "DIFFER: book $folder" >&2; status=1
  fi
done
[[ $status == 0 ]] && echo "compare.sh: the Linux and the Windows build agree"
exit $status
